// The test cohort hides the technology table, so its levels come from the unlock spots alone. The
// stage coach stands under a spot that asks for the level the table ends on; in the test cohort
// that spot must drop its level, or the location cannot be won there.
#include "tests/support/RunPlacer.h"
#include "tests/support/TempAssets.h"

#include "platform/prefs/PreferenceStore.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

using namespace Engine;
using namespace Engine::Testing;

namespace {

struct CohortCase {
    int location;
    int playerLevel; // the level a test-cohort player reaches the location at: one more per spot bought
};

void PrintTo(const CohortCase& c, std::ostream* os) {
    *os << "location " << c.location;
}

struct Outcome {
    int exitCode = -1;
    std::string output;
    int level = -1, playerLevel = -1;
};

// The bot plays one location from a store that holds money for every spot and the coach, in the
// test cohort or the basic one.
Outcome Play(const CohortCase& c, bool testCohort) {
    TempAssets dir;
    const auto config =
        dir.Write("remote.json", testCohort ? R"({"A/B_Test": true})" : R"({"A/B_Test": false})");
    const auto data = dir.Root() / "data";
    const PlacerRun run = RunPlacer(
        {"--headless", "--autoplay", "--seed", "1", "--remote-config", config.string(), "--pref",
         "Level=int:" + std::to_string(c.location), "--pref",
         "PlayerLevel=int:" + std::to_string(c.playerLevel), "--pref", "PlayerMoney=int:2000", "--until",
         "Level>=" + std::to_string(c.location + 1), "--minutes", "1.5", "--data-dir", data.string()});
    PreferenceStore store(data / "prefs.sqlite");
    return {run.exitCode, run.output, store.GetInt("Level", -1), store.GetInt("PlayerLevel", -1)};
}

class CohortRun : public ::testing::TestWithParam<CohortCase> {};

// In the test cohort the money buys the three spots, each a level, then the coach's spot at once,
// and the coach: the location is won.
TEST_P(CohortRun, TheTestCohortWinsTheLocationThroughItsSpots) {
    const CohortCase& c = GetParam();
    const Outcome o = Play(c, true);
    EXPECT_EQ(o.exitCode, 0) << o.output;
    EXPECT_EQ(o.level, c.location + 1) << "the coach was paid";
    EXPECT_EQ(o.playerLevel, c.playerLevel + 4) << "a level for each of the four spots";
}

INSTANTIATE_TEST_SUITE_P(EachLocation, CohortRun,
                         ::testing::Values(CohortCase{0, 1}, CohortCase{1, 5}, CohortCase{2, 9}),
                         [](const auto& info) { return "Location" + std::to_string(info.param.location); });

// The same store in the basic cohort: the coach's spot waits for the table's levels, which money
// alone does not buy, so the location is not won in the same time.
TEST(CohortRunBasic, TheBasicCohortDoesNotWinLocationZeroByMoneyAlone) {
    const Outcome o = Play({0, 1}, false);
    EXPECT_EQ(o.exitCode, 3) << o.output;
    EXPECT_EQ(o.level, 0);
}

} // namespace
