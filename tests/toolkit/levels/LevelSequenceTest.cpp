/*
 * Writes level sequences as JSON text, reads them through the resource store's asset reader and
 * checks which level each index answers. The fixture registers the types and fills a fresh store
 * with level assets that differ only in name; the JSON entries refer to them by that name. Reading
 * hands back a raw pointer and the fixture keeps the asset, so a test can hold several sequences
 * at once. Most checks compare names rather than pointers. The last test turns the path round: its
 * texts must be refused, with an error that points at the field.
 */
#include "tests/support/TestWorld.h"
#include "tests/toolkit/levels/LevelTestTypes.h"

#include "platform/base/Random.h"
#include "platform/resources/ResourceStore.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/SceneReadContext.h"
#include "toolkit/levels/LevelSequenceByLoop.h"
#include "toolkit/levels/LevelSequenceByLoopAndStep.h"
#include "toolkit/levels/SceneLevelData.h"
#include "toolkit/levels/TemplateLevelData.h"

#include <gtest/gtest.h>

#include <map>

using namespace Engine;
using namespace Engine::Testing;
using namespace VorplexTools::Levels;
using namespace LevelTests;

namespace {

using Names = std::vector<std::string>;

class LevelSequenceTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterLevelTestTypes();
        world = std::make_unique<TestWorld>();
        SceneLoader::Of(world->world());
        for (const char* n : {"E0", "E1", "E2", "E3", "E4", "Hub", "A", "B", "C", "D", "E", "F", "G", "H"})
            store().AddAsset(n, std::make_unique<SceneLevelData>());
        // The one template level among scene levels, so that lists of scene entries have something
        // to leave out.
        store().AddAsset("T", std::make_unique<TemplateLevelData>());
    }

    ResourceStore& store() { return world->world().Resources(); }

    // Reads a sequence as the resource store reads a file; null with the first error in `error`.
    template <typename T> T* Read(const std::string& text, std::string* error = nullptr) {
        Json doc;
        std::string parseError;
        // EXPECT rather than ASSERT, because ASSERT returns without a value and this function
        // returns a pointer.
        EXPECT_TRUE(ParseJsonText(text, doc, parseError)) << parseError;
        SceneReadContext ctx(&store());
        // This name becomes the prefix of error messages, as in "Sequence.json: m_resetIndex:
        // ...".
        ctx.file = "Sequence.json";
        std::unique_ptr<DataAsset> asset = ResourceStore::ReadAsset(doc, ctx);
        // Copied before the null return, so a refused text still reports why.
        if (error) *error = ctx.FirstError();
        if (!asset) return nullptr;
        read.push_back(std::move(asset));
        // The cast gives null when the text describes another type than T, so a caller's null
        // check covers both a refused read and a wrong type.
        return dynamic_cast<T*>(read.back().get());
    }

    // Turns a null level into "none", so out-of-range answers can be compared and printed like
    // names.
    std::string NameAt(LevelSequence& s, int index) {
        LevelData* l = s.GetLevel(index);
        return l ? l->Name() : "none";
    }
    Names NamesOf(const std::vector<SceneLevelData*>& list) {
        Names out;
        for (auto* l : list)
            out.push_back(l->Name());
        return out;
    }

    std::unique_ptr<TestWorld> world;
    // Owns what Read returns, so those pointers last until the test ends. Declared after the
    // world, it is destroyed first, while the levels its sequences refer to still exist.
    std::vector<std::unique_ptr<DataAsset>> read;
};

// A printf format as well as JSON: the %d takes the reset index, and a literal percent sign would
// have to be doubled.
const char* kFive = R"({"type": "LevelSequenceByLoop", "fields": {"m_resetIndex": %d, "m_levelsData":
    [{"asset": "E0"}, {"asset": "E1"}, {"asset": "E2"}, {"asset": "E3"}, {"asset": "E4"}]}})";

std::string WithReset(int reset) {
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, kFive, reset);
    return buffer;
}

// Past the end, the index wraps over the entries from the reset index on. With five levels and
// reset 2 the loop is three long: index 5 gives 2 + (5 - 5) % 3 = 2, and index 8 gives 2 + (8 - 5)
// % 3 = 2 again. Reset 4 leaves a loop of one, so E4 repeats.
TEST_F(LevelSequenceTest, ByLoopRunsThroughTheListThenLoopsBackToTheResetIndex) {
    struct Case {
        int reset;
        Names byIndex; // indices 0 to 9
    } cases[] = {
        {2, {"E0", "E1", "E2", "E3", "E4", "E2", "E3", "E4", "E2", "E3"}},
        {0, {"E0", "E1", "E2", "E3", "E4", "E0", "E1", "E2", "E3", "E4"}},
        {4, {"E0", "E1", "E2", "E3", "E4", "E4", "E4", "E4", "E4", "E4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("reset index " + std::to_string(c.reset));
        auto* s = Read<LevelSequenceByLoop>(WithReset(c.reset));
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->NbLevels(), 5);
        // The last index of the list, not a limit on lookups: larger indices are answered too.
        EXPECT_EQ(s->MaxIndex(), 4);
        Names got;
        for (int i = 0; i < 10; ++i)
            got.push_back(NameAt(*s, i));
        EXPECT_EQ(got, c.byIndex);
        EXPECT_EQ(NameAt(*s, -1), "none") << "a negative index is out of range";
    }
}

TEST_F(LevelSequenceTest, ByLoopAndHubAnswersTheHubForNegativeIndices) {
    auto* s = Read<LevelSequenceByLoopAndHub>(R"({"type": "LevelSequenceByLoopAndHub", "fields": {
        "m_hubData": {"asset": "Hub"}, "m_resetIndex": 1,
        "m_levelsData": [{"asset": "E0"}, {"asset": "T"}, {"asset": "E2"}]}})");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(NameAt(*s, -1), "Hub");
    EXPECT_EQ(NameAt(*s, -7), "Hub");
    EXPECT_EQ(NameAt(*s, 0), "E0");
    // Three entries with reset 1 loop over two: 1 + (3 - 3) % 2 = 1, which is T.
    EXPECT_EQ(NameAt(*s, 3), "T");
    EXPECT_EQ(NameAt(*s, 4), "E2");
    EXPECT_EQ(NamesOf(s->GetSceneLevelsData()), (Names{"E0", "E2", "Hub"})) << "scene entries, then the hub";
}

// Loop 0 from index m: S0 = [A], S1 = [B, C, D]; loop 1 from index 10: T0 = [E, F, G], T1 = [H]; seed 5.
const char* kStepsFormat =
    R"({"type": "LevelSequenceByLoopAndStep", "fields": {"m_seed": 5, "m_defaultlevel": {"asset": "E0"},
  "m_loops": [
    {"m_levelMin": %d, "m_steps": [{"m_levels": [{"asset": "A"}]},
                                  {"m_levels": [{"asset": "B"}, {"asset": "C"}, {"asset": "D"}]}]},
    {"m_levelMin": 10, "m_steps": [{"m_levels": [{"asset": "E"}, {"asset": "F"}, {"asset": "G"}]},
                                   {"m_levels": [{"asset": "H"}]}]}]}})";

// Sets only the first loop's minimum; the second stays at 10, so a value below 10 keeps the loops
// in ascending order.
std::string Steps(int firstMinimum = 0) {
    char buffer[1024];
    std::snprintf(buffer, sizeof buffer, kStepsFormat, firstMinimum);
    return buffer;
}

// Computes the parity of a seed's first draw, so the expected shuffles need not hard-code what the
// generator yields.
bool EvenDraw(int seed) {
    return SeededRandom(seed).Next() % 2 == 0;
}

TEST_F(LevelSequenceTest, ByLoopAndStepPicksFromShuffledStepsOfTheRightLoop) {
    auto* s = Read<LevelSequenceByLoopAndStep>(Steps());
    ASSERT_NE(s, nullptr);
    // Three levels shuffle to [B, C, D] when the shuffle seed's first draw is even, [B, D, C] when odd.
    EXPECT_EQ(NameAt(*s, 0), "A");
    // The expected values follow the step as (index - loop minimum) % steps, the position as index
    // % levels in the step, and the shuffle seed as 5 + index / levels. Index 1 is thus step 1,
    // position 1, seed 5.
    EXPECT_EQ(NameAt(*s, 1), EvenDraw(5) ? "C" : "D");
    EXPECT_EQ(NameAt(*s, 3), "B") << "position 0 of a shuffle never moves";
    // Step 5 % 2 = 1, position 5 % 3 = 2, seed 5 + 5 / 3 = 6: the last of [B, C, D] or of [B, D,
    // C].
    EXPECT_EQ(NameAt(*s, 5), EvenDraw(6) ? "D" : "C");
    // Loop 1 starts at 10, so the step is (12 - 10) % 2 = 0. The position comes from the whole
    // index, 12 % 3 = 0, hence the unmoved E.
    EXPECT_EQ(NameAt(*s, 12), "E");
    EXPECT_EQ(NameAt(*s, 13), "H");
    EXPECT_EQ(NameAt(*s, 2), "A") << "a step of one level always yields it";
}

TEST_F(LevelSequenceTest, ByLoopAndStepCachesItsAnswersAndMapsIndicesBelowEveryMinimum) {
    auto* s = Read<LevelSequenceByLoopAndStep>(Steps());
    ASSERT_NE(s, nullptr);
    LevelData* one = s->GetLevel(1);
    EXPECT_EQ(s->CachedLevels().count(1), 1u);
    EXPECT_EQ(s->GetLevel(1), one);

    auto* shifted = Read<LevelSequenceByLoopAndStep>(Steps(4));
    ASSERT_NE(shifted, nullptr);
    // Below the first minimum (4, two steps): -3 stands for -3 + 4 x 2 = 5, the same step phase.
    LevelData* below = shifted->GetLevel(-3);
    EXPECT_EQ(shifted->CachedLevels().count(-3), 1u) << "cached under the index asked";
    // Has to come before the next line, which asks for index 5 itself.
    EXPECT_EQ(shifted->CachedLevels().count(5), 0u);
    EXPECT_EQ(below, shifted->GetLevel(5));
    // Two steps are added until the minimum is reached: -3 + 2 x 2 = 1.
    EXPECT_EQ(s->GetLevel(-3), s->GetLevel(1)) << "with the first minimum at 0, -3 stands for 1";
}

TEST_F(LevelSequenceTest, ByLoopAndStepAnswersDoNotDependOnWhichIndexWasAskedFirst) {
    // Loop 0 from 4 with steps A, B, C; loop 1 from 5 with X: index 2 stands for 5 of loop 0 (B),
    // while 5 itself belongs to loop 1.
    const std::string text = R"({"type": "LevelSequenceByLoopAndStep", "fields": {"m_seed": 5, "m_loops": [
        {"m_levelMin": 4, "m_steps": [{"m_levels": [{"asset": "A"}]}, {"m_levels": [{"asset": "B"}]},
                                      {"m_levels": [{"asset": "C"}]}]},
        {"m_levelMin": 5, "m_steps": [{"m_levels": [{"asset": "E"}]}]}]}})";
    auto* fresh = Read<LevelSequenceByLoopAndStep>(text);
    auto* asked = Read<LevelSequenceByLoopAndStep>(text);
    ASSERT_TRUE(fresh && asked);
    EXPECT_EQ(NameAt(*asked, 2), "B");
    // Starts with 5, the index that 2 stands for: had the answer for 2 been stored under 5, this
    // would give B instead of E.
    for (int i : {5, 2, 6, 4, 0}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(NameAt(*asked, i), NameAt(*fresh, i));
    }
    EXPECT_EQ(NameAt(*fresh, 5), "E");
}

TEST_F(LevelSequenceTest, ByLoopAndStepWithoutLoopsAnswersTheDefaultLevel) {
    auto* s = Read<LevelSequenceByLoopAndStep>(
        R"({"type": "LevelSequenceByLoopAndStep", "fields": {"m_seed": 1, "m_defaultlevel": {"asset": "E3"}}})");
    ASSERT_NE(s, nullptr);
    for (int i : {-5, 0, 42})
        EXPECT_EQ(NameAt(*s, i), "E3");
    // The default is answered without going through the cache.
    EXPECT_TRUE(s->CachedLevels().empty());
    EXPECT_TRUE(s->GetSceneLevelsData().empty()) << "the default level is not an entry";
}

TEST_F(LevelSequenceTest, ByLoopAndStepListsTheSceneEntriesOfEveryStepInOrder) {
    auto* s = Read<LevelSequenceByLoopAndStep>(Steps());
    ASSERT_NE(s, nullptr);
    // Authored order, not shuffled order, and without E0, which is only the default level here.
    EXPECT_EQ(NamesOf(s->GetSceneLevelsData()), (Names{"A", "B", "C", "D", "E", "F", "G", "H"}));
    auto* mixed =
        Read<LevelSequenceByLoopAndStep>(R"({"type": "LevelSequenceByLoopAndStep", "fields": {"m_loops": [
        {"m_steps": [{"m_levels": [{"asset": "H"}, {"asset": "T"}, {"asset": "H"}]}]}]}})");
    ASSERT_NE(mixed, nullptr);
    EXPECT_EQ(NamesOf(mixed->GetSceneLevelsData()), (Names{"H", "H"}))
        << "template levels left out, duplicates kept";
}

TEST_F(LevelSequenceTest, ShuffleOrderedKeepsTheFirstAndPicksTheRestWithOneDraw) {
    using S = LevelSequenceByLoopAndStep;
    const std::vector<int> list{10, 20, 30, 40};
    // A seed's order is what a player meets at that level: it must not change.
    EXPECT_EQ(S::ShuffleOrdered(list, 5), (std::vector<int>{10, 40, 30, 20}));
    std::map<std::vector<int>, int> seen;
    // Three movable entries have 3! = 6 orders, so 3000 seeds give about 500 each; the floor of
    // 300 leaves room for chance.
    for (int seed = 0; seed < 3000; ++seed) {
        const std::vector<int> order = S::ShuffleOrdered(list, seed);
        ASSERT_EQ(order.front(), 10) << "the first stays first";
        ++seen[order];
    }
    EXPECT_EQ(seen.size(), 6u) << "every order of the three others";
    for (const auto& [order, count] : seen)
        EXPECT_GT(count, 300) << "an order comes up far less than a sixth of the time";
    // With two entries only one could move, so the order is fixed whatever the seed.
    EXPECT_EQ(S::ShuffleOrdered(std::vector<int>{1, 2}, 6), (std::vector<int>{1, 2}));
    EXPECT_TRUE(S::ShuffleOrdered(std::vector<int>{}, 3).empty());
}

TEST_F(LevelSequenceTest, DataTheLookupCannotServeIsRejectedWhenRead) {
    // The messages carry the path to the bad element: in the last case step 0 is valid, so the
    // index reported must be 1. Reset 5 is the first value refused, since looping from the list's
    // length would leave nothing to repeat.
    struct Case {
        const char* what;
        std::string text;
        const char* message;
    } cases[] = {
        {"reset index past the end", WithReset(5),
         "Sequence.json: m_resetIndex: the reset index must lie in [0, 5), found 5"},
        {"negative reset index", WithReset(-1), "m_resetIndex: the reset index must lie in [0, 5), found -1"},
        {"empty list", R"({"type": "LevelSequenceByLoop", "fields": {"m_levelsData": []}})",
         "m_levelsData: a level sequence needs at least one level"},
        {"loop without steps",
         R"({"type": "LevelSequenceByLoopAndStep", "fields": {"m_loops": [{"m_levelMin": 0}]}})",
         "Sequence.json: m_loops[0].m_steps: a loop needs at least one step"},
        {"step without level data",
         R"({"type": "LevelSequenceByLoopAndStep", "fields": {"m_loops": [{"m_steps": [{"m_levels": [{"asset": "A"}]}, {"m_levels": []}]}]}})",
         "Sequence.json: m_loops[0].m_steps[1].m_levels: a step needs at least one level data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        // Read as the base type, so the cast suits both kinds of sequence and null means the text
        // was refused.
        EXPECT_EQ(Read<LevelSequence>(c.text, &error), nullptr);
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

} // namespace
