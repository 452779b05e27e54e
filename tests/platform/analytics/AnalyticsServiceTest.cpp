/*
 * Checks the local services that record analytics, attribution and social events, both in memory
 * and as lines of one shared log in the world's data directory. The tests send events and then
 * compare the file's text with the expected JSON, or count the events kept in memory. Step counts
 * matter, because the world's time and frame number are part of each line. Attribution and social
 * events are dropped until their service has been started, so there the order of calls decides
 * what gets written.
 */
#include "tests/support/TestWorld.h"

#include "platform/analytics/AnalyticsService.h"
#include "platform/analytics/AttributionService.h"
#include "platform/analytics/SocialService.h"
#include "platform/base/Log.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace Engine;
using namespace Engine::Testing;

namespace {
// Splits a log into its lines. A file that cannot be opened gives an empty list, which then fails
// the comparison with the expected lines.
std::vector<std::string> Lines(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}
} // namespace

TEST(AnalyticsService, EachKindIsWrittenAsOneLineWithItsFieldsInOrder) {
    TestWorld tw;
    auto& analytics = tw->AddSystem<AnalyticsService>(tw.world());
    // Three frames of a sixtieth of a second give the "t":0.05 and "frame":3 expected below.
    tw.Step(3);
    analytics.SendDesignEvent("plain");
    // Stored as a float, 0.1 is slightly off; the log has to show the short form 0.1 and not the
    // digits of its double value.
    analytics.SendDesignEvent("valued", 0.1f);
    // "a_first" is added last and has to stay last, which shows that fields keep the order of
    // adding and are not sorted by name.
    analytics.SendDesignEvent("custom", AnalyticsFields()
                                            .Add("cohort", "Basic")
                                            .Add("count", 3)
                                            .Add("time", 1.5f)
                                            .Add("done", true)
                                            .Add("a_first", 0));
    analytics.SendProgressionEvent(ProgressionStatus::Complete, {"Level_0007", "Part_0001"}, 120);
    analytics.SendProgressionEvent(ProgressionStatus::Start, {"Level_0001"});
    analytics.SendAdEvent(AdAction::Show, AdType::Banner, "default", "default");

    const std::string head = R"({"t":0.05,"frame":3,"service":"analytics",)";
    const std::vector<std::string> expected = {
        head + R"("type":"design","id":"plain"})",
        head + R"("type":"design","id":"valued","value":0.1})",
        head +
            R"("type":"design","id":"custom","fields":{"cohort":"Basic","count":3,"time":1.5,"done":true,"a_first":0}})",
        head + R"("type":"progression","status":"complete","ids":["Level_0007","Part_0001"],"score":120})",
        head + R"("type":"progression","status":"start","ids":["Level_0001"]})",
        head + R"("type":"ad","action":"show","adType":"banner","network":"default","placement":"default"})",
    };
    EXPECT_EQ(Lines(tw.dataDir() / "analytics.ndjson"), expected);

    ASSERT_EQ(analytics.Events().size(), 6u);
    const AnalyticsEvent& custom = analytics.Events()[2];
    ASSERT_EQ(custom.fields.Size(), 5u);
    EXPECT_EQ(custom.fields.Items()[1].name, "count");
    // std::get throws if the value holds another type, so this also checks that the number was
    // kept as an integer and not as text.
    EXPECT_EQ(std::get<std::int32_t>(custom.fields.Items()[1].value), 3);
    EXPECT_EQ(std::get<std::string>(*custom.fields.Find("cohort")), "Basic");
}

TEST(AnalyticsService, EventsAreAppendedToAnExistingLogAndOnlyRecordedWithoutADataDirectory) {
    TestWorld tw;
    const auto file = tw.dataDir() / "analytics.ndjson";
    // The temporary stream closes at the end of the statement, so the line is on disk before the
    // service opens the file.
    std::ofstream(file) << R"({"earlier":true})" << '\n';
    {
        // Lives in its own block, so the service is gone and its output complete when the file is
        // read back.
        AnalyticsService analytics(tw.world());
        analytics.SendDesignEvent("later");
    }
    const auto lines = Lines(file);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[1].find(R"("id":"later")"), std::string::npos);

    // Without a log path the event count still grows in memory, while the file keeps its two
    // lines.
    AnalyticsService memoryOnly(tw.world(), {});
    memoryOnly.SendDesignEvent("kept");
    EXPECT_EQ(memoryOnly.Events().size(), 1u);
    EXPECT_EQ(Lines(file).size(), 2u);
}

TEST(AnalyticsService, AnUnwritableLogKeepsEventsInMemoryAndIsReportedOnce) {
    TestWorld tw;
    // The folder is not created, so opening the log fails. Two events follow, to show that the
    // second failure adds no second error.
    AnalyticsService analytics(tw.world(), tw.dataDir() / "missing-dir" / "analytics.ndjson");
    int errors = 0;
    const ListenerId id = Debug::OnMessage().Add([&](const std::string&, const std::string&, LogType type) {
        if (type == LogType::Error) ++errors;
    });
    analytics.SendDesignEvent("a");
    analytics.SendDesignEvent("b");
    // The listener refers to a local counter, so it has to be removed before the test returns.
    Debug::OnMessage().Remove(id);
    EXPECT_EQ(analytics.Events().size(), 2u);
    EXPECT_EQ(errors, 1);
}

TEST(AnalyticsService, CurrentAnswersTheServiceOfTheCurrentWorld) {
    {
        TestWorld tw;
        EXPECT_EQ(AnalyticsService::Current(), nullptr);
        auto& analytics = tw->AddSystem<AnalyticsService>(tw.world());
        EXPECT_EQ(AnalyticsService::Current(), &analytics);
    }
    // The world has ended with the block above, and Current must not hold on to its service.
    EXPECT_EQ(AnalyticsService::Current(), nullptr);
}

TEST(AnalyticsService, AListenerMaySendAnEventInReturnWithoutSpoilingTheOneBeingHeard) {
    TestWorld tw;
    auto& analytics = tw->AddSystem<AnalyticsService>(tw.world());
    std::vector<std::string> heard;
    analytics.OnEventSent().Add([&](const AnalyticsEvent& e) {
        // Sends a second event from inside the first one's delivery. The prefix test ends the
        // exchange, since an echo would otherwise be answered by another echo without end.
        if (e.id.rfind("echo:", 0) != 0) analytics.SendDesignEvent("echo:" + e.id);
    });
    analytics.OnEventSent().Add([&](const AnalyticsEvent& e) { heard.push_back(e.id); });
    analytics.SendDesignEvent("first");
    analytics.SendDesignEvent("second");
    // The echo is delivered in full before the outer event reaches the second listener, so
    // "echo:first" is heard ahead of "first". That "first" still arrives intact shows the nested
    // send did not disturb the event being delivered.
    EXPECT_EQ(heard, (std::vector<std::string>{"echo:first", "first", "echo:second", "second"}));
}

TEST(AnalyticsService, TheAttributionAndSocialStandInsShareTheLogAndDropEventsUntilStarted) {
    TestWorld tw;
    tw->AddSystem<AnalyticsService>(tw.world());
    auto& attribution = tw->AddSystem<AttributionService>(tw.world());
    auto& social = tw->AddSystem<SocialService>(tw.world());
    tw.Step(2);
    // Both calls come before Start and Init. Neither leaves a trace, as the two lines and the
    // single event per service at the end confirm.
    attribution.TrackEvent("install");
    social.ActivateApp();
    EXPECT_TRUE(attribution.IsStopped());
    EXPECT_FALSE(social.IsInitialized());

    attribution.Start("key");
    bool done = false;
    social.Init("app", [&] { done = true; });
    // The callback has already run when Init returns; no step of the world is needed.
    EXPECT_TRUE(done);
    attribution.TrackEvent("session", AnalyticsFields().Add("app_version", "0.1.0"));
    social.ActivateApp();
    // Two frames make 2/60 of a second, written with six decimals as 0.033333.
    const std::string head = R"({"t":0.033333,"frame":2,)";
    EXPECT_EQ(Lines(tw.dataDir() / "analytics.ndjson"),
              (std::vector<std::string>{
                  head + R"("service":"attribution","type":"session","params":{"app_version":"0.1.0"}})",
                  head + R"("service":"social","type":"activation"})"}));
    EXPECT_EQ(attribution.Events().size(), 1u);
    EXPECT_EQ(social.Events().size(), 1u);
}
