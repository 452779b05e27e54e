/*
 * Drives the level and step analytics objects in a stepped test world and compares the events that
 * reach AnalyticsService, written as short text lines. The fixture adds the service, registers the
 * analytics types and runs the singleton start-up before any test body. Tests then call the
 * reporting methods, advance the world where time matters, and read the result through Sent, which
 * also empties the service's list. The last test checks the play-time counter behind the reported
 * times directly.
 */
#include "tests/support/TestWorld.h"

#include "toolkit/analytics/Analytics.h"
#include "toolkit/analytics/AnalyticsTime.h"
#include "toolkit/analytics/ToolkitAnalyticsTypes.h"

#include "platform/analytics/AnalyticsService.h"
#include "platform/reflection/Reflection.h"

#include <gtest/gtest.h>

#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

using namespace Engine;
using namespace Engine::Testing;
using VorplexTools::QuarnManager::Analytics;
using VorplexTools::QuarnManager::Analyticss::AnalyticsTime;

namespace {

// Each test uses level indices of its own: the level objects live for the whole process.
class AnalyticsTest : public ::testing::Test {
protected:
    AnalyticsTest() : service(w->AddSystem<AnalyticsService>(w.world(), std::filesystem::path())) {
        VorplexTools::RegisterToolkitAnalyticsTypes(Registry::Get());
        VorplexTools::SingletonAutoInitializeBase::OnBeforeSceneLoad(w.world());
        w.Step();
    }

    // "design <id> [value]" or "start|complete|fail <id>[/<id>]" per event. Values to six digits:
    // frames of 1/60 s are not exact in binary.
    std::vector<std::string> Sent() {
        // Events of other types, such as ads, produce no line but are still cleared with the rest.
        std::vector<std::string> out;
        for (const AnalyticsEvent& e : service.Events()) {
            if (e.type == AnalyticsEventType::Design) {
                std::ostringstream line;
                line << "design " << e.id;
                // Six significant digits hide the rounding of summed frames, so a value like
                // 30.0000016 prints as 30.
                if (e.value) line << ' ' << std::setprecision(6) << *e.value;
                out.push_back(line.str());
            } else if (e.type == AnalyticsEventType::Progression) {
                std::string ids;
                for (const auto& id : e.ids)
                    ids += (ids.empty() ? "" : "/") + id;
                out.push_back(std::string(ProgressionStatusName(e.status)) + " " + ids);
            }
        }
        // Each call thus returns only the events since the previous one.
        service.ClearEvents();
        return out;
    }

    // Must stay declared before `service`, whose initializer adds the system to this world.
    TestWorld w;
    AnalyticsService& service;
};

using Lines = std::vector<std::string>;

} // namespace

// The index is padded to four digits but never cut: 12 gives Level_0012 and 12345 gives
// Level_12345. A failure also sends the level's time, which is 0 here because no frame is stepped
// after the start.
TEST_F(AnalyticsTest, ALevelWithoutAnIdReportsItsIndexOnly) {
    Analytics::LevelEvent& level = Analytics::GetLevel(12, "");
    EXPECT_EQ(level.index, "Level_0012");
    EXPECT_FALSE(level.hasId);
    level.ProgressionStart();
    level.ProgressionFailed();
    EXPECT_EQ(Sent(), (Lines{"start Level_0012", "fail Level_0012", "design Time:Level_0012 0"}));
    EXPECT_EQ(Analytics::GetLevel(12345).index, "Level_12345");
}

// With an id, each progression call sends two events, one for the index and one for the id, while
// the time is sent once, under the index.
TEST_F(AnalyticsTest, ALevelWithAnIdIsTimedInPlayTime) {
    Analytics::LevelEvent& level = Analytics::GetLevel(3, "boss");
    level.ProgressionStart();
    w.Advance(30);
    level.ProgressionComplete();
    EXPECT_EQ(Sent(), (Lines{"start Level_0003", "start LvlId_boss", "complete Level_0003",
                             "complete LvlId_boss", "design Time:Level_0003 30"}));
    // Levels are looked up by index alone, so the id given in a later call is ignored.
    Analytics::LevelEvent& again = Analytics::GetLevel(3, "other");
    EXPECT_EQ(&again, &level);
    EXPECT_EQ(again.id, "LvlId_boss") << "the first object, unchanged";
}

// Score, money, progression, performance, upgrade and offline events carry the world once SetWorld
// has been called, while custom, reset and skip events keep the bare level index. The first Score
// comes before SetWorld to show the id without a world.
TEST_F(AnalyticsTest, LevelEventIdsFollowTheGrammar) {
    Analytics::LevelEvent& level = Analytics::GetLevel(5, "");
    level.Score(1);
    level.SetWorld(2);
    EXPECT_EQ(level.indexAndWorld, "Level_0005:World_0002");
    level.Score(100);
    level.Money(7, 250);
    level.Progression(40);
    // Performance and upgrade figures become the last part of the id and the event has no value,
    // unlike Score, where the number is the value. The three calls cover whole, fractional and
    // text figures.
    level.PlayerPerformance("jumps", 3);
    level.PlayerPerformance("accuracy", 0.75f);
    level.PlayerPerformance("rank", std::string("gold"));
    level.IncrementalUpgrade("Speed", 4);
    level.IncrementalOfflineReward(90);
    level.CustomEvent("Chest");
    level.CustomEvent("Chest", 2.5f);
    level.Reset();
    level.Skip();
    Analytics::CustomEvent("Boot");
    Analytics::CustomEvent("Boot", 1);
    EXPECT_EQ(Sent(), (Lines{
                          "design Score:Level_0005 1",
                          "design Score:Level_0005:World_0002 100",
                          "design ClaimableMoney:Level_0005:World_0002 7",
                          "design TotalMoney:Level_0005:World_0002 250",
                          "design Progression:Level_0005:World_0002 40",
                          "design PlayerPerformance:Level_0005:World_0002:jumps:3",
                          "design PlayerPerformance:Level_0005:World_0002:accuracy:0.75",
                          "design PlayerPerformance:Level_0005:World_0002:rank:gold",
                          "design SpeedLvl:Level_0005:World_0002:4",
                          "design OfflineReward:Level_0005:World_0002 90",
                          "design Level_0005:Chest",
                          "design Level_0005:Chest 2.5",
                          "design Reset:Level_0005",
                          "design Skip:Level_0005",
                          "design Boot",
                          "design Boot 1",
                      }));
}

// Steps report under the level's index even though the level has an id. Progression events send
// level and part as two separate ids, shown here with a slash, while design events join them with
// a colon.
TEST_F(AnalyticsTest, StepsReportUnderTheirLevel) {
    Analytics::LevelEvent& level = Analytics::GetLevel(7, "ignored");
    Analytics::LevelEvent::StepEvent& step = level.GetStep(1);
    EXPECT_EQ(&level.GetStep(1), &step);
    EXPECT_EQ(step.index, "Part_0001");
    step.Skip();
    step.ProgressionStart();
    w.Advance(2);
    step.ProgressionComplete();
    // No frame passes after the completion, and completing does not restart the step's timer, so
    // the failure reports 2 seconds again.
    step.ProgressionFailed();
    step.Reset();
    step.CustomEvent("Coin", 3);
    EXPECT_EQ(Sent(), (Lines{"design Skip:Level_0007:Part_0001", "start Level_0007/Part_0001",
                             "complete Level_0007/Part_0001", "design Time:Level_0007:Part_0001 2",
                             "fail Level_0007/Part_0001", "design Time:Level_0007:Part_0001 2",
                             "design Reset:Level_0007:Part_0001", "design Level_0007:Part_0001:Coin 3"}));
}

TEST_F(AnalyticsTest, PlayTimeCountsAtMostOneSecondPerFrameOnTheWallClock) {
    AnalyticsTime* time = AnalyticsTime::Instance();
    ASSERT_NE(time, nullptr);
    EXPECT_EQ(time->Owner().Name(), "VorplexTools.QuarnManager.Analyticss.AnalyticsTime");
    // Play time already holds what earlier steps added, the fixture's own among them, so the test
    // measures from this baseline.
    const float start = AnalyticsTime::SessionPlaytime();

    const struct {
        float frame, timeScale, counted;
    } frames[] = {
        {0.5f, 1, 0.5f},   // an ordinary frame
        {5, 1, 1},         // back from the background
        {0.25f, 0, 0.25f}, // paused game time still counts
    };
    // The three frames add 0.5, 1 and 0.25, so the total ends 1.75 above the start.
    float expected = start;
    for (const auto& f : frames) {
        w->GetClock().SetTimeScale(f.timeScale);
        w->Step(f.frame);
        expected += f.counted;
        // timeSpan keeps the full frame length: the 5-second frame shows 5 here although only 1 is
        // counted.
        EXPECT_FLOAT_EQ(time->timeSpan, f.frame);
        EXPECT_NEAR(AnalyticsTime::SessionPlaytime(), expected, 1e-4);
    }

    // The clock set back an hour takes no play time away.
    w->GetClock().SetSimulatedWall(kTestEpoch - 3600, 0);
    // The wall clock now reads about an hour earlier than on the last frame. That negative
    // difference counts as zero, so even this frame's own half second is not added.
    w->Step(0.5f);
    EXPECT_NEAR(AnalyticsTime::SessionPlaytime(), expected, 1e-4);
}
