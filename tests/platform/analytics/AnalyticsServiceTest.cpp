/*
 * Checks the analytics log from the outside: events are sent through the services, then compared
 * with the lines of analytics.ndjson and with the events held in memory. The file is the shared
 * state, since the attribution and social services write to the same one and later runs append to
 * it. Write failures are real, made by a missing folder or by a forked child under a file size
 * limit, and counted through the log's listeners. Listeners that send events themselves and the
 * lifetime of the current service are covered too.
 */
#include "tests/support/CapturedLog.h"
#include "tests/support/TestWorld.h"

#include "platform/analytics/AnalyticsService.h"
#include "platform/analytics/AttributionService.h"
#include "platform/analytics/SocialService.h"
#include "platform/base/Log.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Engine;
using namespace Engine::Testing;

namespace {
// A last line without a newline is still returned, which the tests of cut lines rely on; a final
// newline adds no empty line. A missing file gives an empty list.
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
    tw.Step(3);
    analytics.SendDesignEvent("plain");
    // The float has to be written in its short form, 0.1, and not with the digits it gains when
    // widened to double.
    analytics.SendDesignEvent("valued", 0.1f);
    // "a_first" is added last and must stay last: fields keep the order of the calls and are not
    // sorted by name.
    analytics.SendDesignEvent("custom", AnalyticsFields()
                                            .Add("cohort", "Basic")
                                            .Add("count", 3)
                                            .Add("time", 1.5f)
                                            .Add("done", true)
                                            .Add("a_first", 0));
    analytics.SendProgressionEvent(ProgressionStatus::Complete, {"Level_0007", "Part_0001"}, 120);
    analytics.SendProgressionEvent(ProgressionStatus::Start, {"Level_0001"});
    analytics.SendAdEvent(AdAction::Show, AdType::Banner, "default", "default");

    // Three steps of a sixtieth of a second make 0.05.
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
    // Read while the service is still alive, so each event has to reach the file when it is sent
    // and not only at shutdown.
    EXPECT_EQ(Lines(tw.dataDir() / "analytics.ndjson"), expected);

    ASSERT_EQ(analytics.Events().size(), 6u);
    const AnalyticsEvent& custom = analytics.Events()[2];
    ASSERT_EQ(custom.fields.Size(), 5u);
    EXPECT_EQ(custom.fields.Items()[1].name, "count");
    // std::get throws when the variant holds another type, so this also checks that the integer
    // was kept as an integer.
    EXPECT_EQ(std::get<std::int32_t>(custom.fields.Items()[1].value), 3);
    EXPECT_EQ(std::get<std::string>(*custom.fields.Find("cohort")), "Basic");
}

TEST(AnalyticsService, EventsAreAppendedToAnExistingLogAndOnlyRecordedWithoutADataDirectory) {
    TestWorld tw;
    const auto file = tw.dataDir() / "analytics.ndjson";
    // The temporary stream is closed at the end of the statement, so the line is on disk before
    // the service opens the file.
    std::ofstream(file) << R"({"earlier":true})" << '\n';
    {
        AnalyticsService analytics(tw.world());
        analytics.SendDesignEvent("later");
    }
    const auto lines = Lines(file);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[1].find(R"("id":"later")"), std::string::npos);

    // Given {} in place of a path, the service has no file, and the log must keep its two lines.
    AnalyticsService memoryOnly(tw.world(), {});
    memoryOnly.SendDesignEvent("kept");
    EXPECT_EQ(memoryOnly.Events().size(), 1u);
    EXPECT_EQ(Lines(file).size(), 2u);
}

TEST(AnalyticsService, AnUnwritableLogKeepsEventsInMemoryAndIsReportedOnce) {
    TestWorld tw;
    // The parent folder does not exist, so the file cannot be opened for writing.
    AnalyticsService analytics(tw.world(), tw.dataDir() / "missing-dir" / "analytics.ndjson");
    int errors = 0;
    const ListenerId id = Debug::OnMessage().Add([&](const std::string&, const std::string&, LogType type) {
        if (type == LogType::Error) ++errors;
    });
    analytics.SendDesignEvent("a");
    analytics.SendDesignEvent("b");
    // The listener refers to the local counter and has to go before the counter does.
    Debug::OnMessage().Remove(id);
    EXPECT_EQ(analytics.Events().size(), 2u);
    EXPECT_EQ(errors, 1);
}

namespace {

// Sends `events` design events from a child process whose files may not grow past `limit` bytes;
// the child's exit code: 0 when exactly one error was logged, 20 + errors otherwise, 10 or 11 when
// the run itself went wrong, -1 when the child did not exit.
int SendOnAFullDisk(TestWorld& tw, std::uintmax_t limit, const std::string& id, int events) {
    // The limit holds for a whole process, and a lowered hard limit cannot in general be raised
    // again, so it is set in a child. The child works on its own copy of the world but on the same
    // files.
    const pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        std::signal(SIGXFSZ, SIG_IGN); // the write fails (EFBIG) instead of killing the process
        const rlimit fsize{limit, limit};
        // The child leaves through _exit everywhere: returning would let it carry on with the test
        // run, and exit would run the handlers inherited from the parent.
        if (setrlimit(RLIMIT_FSIZE, &fsize) != 0) _exit(10);
        Debug::SetStderrEnabled(false);
        int errors = 0;
        const ListenerId listener = Debug::OnMessage().Add(
            [&](const std::string&, const std::string&, LogType type) { errors += type == LogType::Error; });
        {
            // The inner block destroys the service before the listener is removed, so an error
            // raised while closing is counted as well.
            AnalyticsService analytics(tw.world());
            for (int i = 0; i < events; ++i)
                analytics.SendDesignEvent(id, static_cast<float>(i));
            // Failed writes must not cost the events in memory.
            if (analytics.Events().size() != static_cast<std::size_t>(events)) _exit(11);
        }
        Debug::OnMessage().Remove(listener);
        // No error at all gives 20 and two give 22, which keeps both apart from the codes 10 and
        // 11.
        _exit(errors == 1 ? 0 : 20 + errors);
    }
    int status = 0;
    // A child killed by a signal has no exit code and counts as -1.
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

} // namespace

TEST(AnalyticsService, AFullDiskCutsOneLineOnlyAndTheFailureIsSaidOnce) {
    TestWorld tw;
    const auto file = tw.dataDir() / "analytics.ndjson";
    std::ofstream(file) << R"({"earlier":true})" << '\n';
    // The line and its newline are 17 bytes, so the limit becomes 57: the first event gets 40
    // bytes onto the disk, and what follows fails.
    const auto before = std::filesystem::file_size(file);
    // A run whose disk fills up mid-line: the file may grow by 40 bytes more, less than one event.
    const int exitCode = SendOnAFullDisk(tw, before + 40, "cut_short_by_a_full_disk", 5);
    ASSERT_EQ(exitCode, 0) << "the failing write is said exactly once (20 + errors said)";
    ASSERT_EQ(std::filesystem::file_size(file), before + 40) << "the disk took part of a line";

    // The next run finds the cut and starts its first event on a line of its own.
    CapturedLog log;
    {
        AnalyticsService analytics(tw.world());
        analytics.SendDesignEvent("next_run");
    }
    const auto lines = Lines(file);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], R"({"earlier":true})");
    // More than 40 characters would mean that the new event was joined to the cut one.
    EXPECT_EQ(lines[1].size(), 40u) << "the cut line, alone";
    EXPECT_EQ(lines[2].rfind(R"({"t":)", 0), 0u) << lines[2];
    EXPECT_NE(lines[2].find(R"("id":"next_run")"), std::string::npos) << lines[2];
    EXPECT_EQ(log.Count(LogType::Warning), 1u);
    EXPECT_TRUE(log.messages.empty() || log.messages[0].text.find(file.string()) != std::string::npos);

    // A file that ends as it should gets no extra line.
    {
        AnalyticsService analytics(tw.world());
        analytics.SendDesignEvent("third_run");
    }
    // The third event adds one line; a needless newline would show up as a fifth.
    EXPECT_EQ(Lines(file).size(), 4u);
}

TEST(AnalyticsService, ADiskTooFullForTheNewlineAfterACutLineIsSaidOnce) {
    TestWorld tw;
    const auto file = tw.dataDir() / "analytics.ndjson";
    // The file ends without a newline, so a newline is due before the first event. With the limit
    // at the present size even that byte fails, and the three sends must still give one error.
    std::ofstream(file) << R"({"earlier":true})" << '\n' << R"({"cut)";
    const auto before = std::filesystem::file_size(file);
    const int exitCode = SendOnAFullDisk(tw, before, "no_room", 3); // not one byte more
    EXPECT_EQ(exitCode, 0) << "the failing write is said exactly once (20 + errors said)";
    EXPECT_EQ(std::filesystem::file_size(file), before);
}

TEST(AnalyticsService, CurrentAnswersTheServiceOfTheCurrentWorld) {
    {
        TestWorld tw;
        // A world alone brings no service; it has to be added.
        EXPECT_EQ(AnalyticsService::Current(), nullptr);
        auto& analytics = tw->AddSystem<AnalyticsService>(tw.world());
        EXPECT_EQ(AnalyticsService::Current(), &analytics);
    }
    // The answer must be null again, not a pointer to the service that went with its world.
    EXPECT_EQ(AnalyticsService::Current(), nullptr);
}

TEST(AnalyticsService, AListenerMaySendAnEventInReturnWithoutSpoilingTheOneBeingHeard) {
    TestWorld tw;
    auto& analytics = tw->AddSystem<AnalyticsService>(tw.world());
    std::vector<std::string> heard;
    analytics.OnEventSent().Add([&](const AnalyticsEvent& e) {
        // The prefix test ends the exchange: "echo:first" is not answered, otherwise each echo
        // would call for another.
        if (e.id.rfind("echo:", 0) != 0) analytics.SendDesignEvent("echo:" + e.id);
    });
    analytics.OnEventSent().Add([&](const AnalyticsEvent& e) { heard.push_back(e.id); });
    analytics.SendDesignEvent("first");
    analytics.SendDesignEvent("second");
    // The inner event reaches both listeners before the outer one gets to the second, so the echo
    // is heard first; e must still hold "first" afterwards.
    EXPECT_EQ(heard, (std::vector<std::string>{"echo:first", "first", "echo:second", "second"}));
}

TEST(AnalyticsService, TheAttributionAndSocialStandInsShareTheLogAndDropEventsUntilStarted) {
    TestWorld tw;
    tw->AddSystem<AnalyticsService>(tw.world());
    auto& attribution = tw->AddSystem<AttributionService>(tw.world());
    auto& social = tw->AddSystem<SocialService>(tw.world());
    tw.Step(2);
    // Sent before Start and Init, these two must leave no trace in the file or in the event lists.
    attribution.TrackEvent("install");
    social.ActivateApp();
    EXPECT_TRUE(attribution.IsStopped());
    EXPECT_FALSE(social.IsInitialized());

    attribution.Start("key");
    bool done = false;
    social.Init("app", [&] { done = true; });
    // The callback has run by the time Init returns, without a further step of the world.
    EXPECT_TRUE(done);
    attribution.TrackEvent("session", AnalyticsFields().Add("app_version", "0.1.0"));
    social.ActivateApp();
    const std::string head = R"({"t":0.033333,"frame":2,)";
    // Two lines only, those sent after starting, each marked with its own service name.
    EXPECT_EQ(Lines(tw.dataDir() / "analytics.ndjson"),
              (std::vector<std::string>{
                  head + R"("service":"attribution","type":"session","params":{"app_version":"0.1.0"}})",
                  head + R"("service":"social","type":"activation"})"}));
    EXPECT_EQ(attribution.Events().size(), 1u);
    EXPECT_EQ(social.Events().size(), 1u);
}
