/*
 * Runs the game with --test-ads and checks when ads appear, using the times recorded in
 * analytics.ndjson. AdEvents filters that log down to the ad events, in file order, as pairs of
 * time and label. One test leaves the game untouched and follows the banner and the interstitials;
 * the other plays back a single tap and checks that the first interstitial moves accordingly.
 */
#include "tests/support/RunPlacer.h"
#include "tests/support/TempAssets.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

using namespace Engine::Testing;

namespace {

struct Sent {
    double t;
    std::string what; // the design id, or "ad:<action>:<adType>", or "<service>:<type>"
};

// Events unrelated to ads must be dropped here, because the first test finds the banner by
// position, at indexes 0 to 2.
std::vector<Sent> AdEvents(const std::filesystem::path& file) {
    std::vector<Sent> out;
    for (const std::string& line : ReadLines(file)) {
        const auto e = nlohmann::json::parse(line);
        const double t = e["t"].get<double>();
        // Services other than analytics also log events such as sessions; only the watched banner
        // is of interest.
        if (e["service"] != "analytics") {
            if (e["type"] == "banner_watched") out.push_back({t, "attribution:banner_watched"});
        } else if (e["type"] == "ad") {
            out.push_back({t, "ad:" + e["action"].get<std::string>() + ":" + e["adType"].get<std::string>()});
        } else if (e["type"] == "design" && e["id"].get<std::string>().rfind("AdsEstimation:", 0) == 0) {
            // rfind with position 0 can match only at the start, so this asks whether the id
            // begins with the prefix. The id is read only after the type is known to be "design".
            out.push_back({t, e["id"].get<std::string>()});
        }
    }
    return out;
}
} // namespace

TEST(TestAdsRun, TwoMinutesWithoutATouchShowTheBannerAndAnAutoInterstitialEveryHalfMinute) {
    TempAssets dir;
    const PlacerRun run =
        RunPlacer({"--headless", "--test-ads", "--seconds", "120", "--data-dir", dir.Root().string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto events = AdEvents(dir.Root() / "analytics.ndjson");
    // The checks below index the first three events and the loop starts at 3, so a shorter list
    // has to end the test here.
    ASSERT_GE(events.size(), 3u);

    // The banner: requested five seconds after the controller starts, served by the network at once.
    EXPECT_EQ(events[0].what, "AdsEstimation:Banner:Show");
    // Events fall on frames, so times are compared with a margin: 0.05 s is three frames at 60 per
    // second.
    EXPECT_NEAR(events[0].t, 5, 0.05);
    EXPECT_EQ(events[1].what, "ad:show:banner");
    EXPECT_EQ(events[2].what, "attribution:banner_watched");

    // Auto interstitials: each shown once 30 s have passed without a touch and since the last ad's
    // end, on screen for three seconds.
    std::vector<std::string> rest;
    std::vector<double> shows, ends;
    // The labels go into one list to check their order, and the times of showing and completing
    // into two more to check the gaps.
    for (std::size_t i = 3; i < events.size(); ++i) {
        rest.push_back(events[i].what);
        if (events[i].what == "AdsEstimation:Interstitial:Show") shows.push_back(events[i].t);
        if (events[i].what == "AdsEstimation:Interstitial:Completed") ends.push_back(events[i].t);
    }
    const std::vector<std::string> one = {
        "AdsEstimation:Interstitial:Show", "AdsEstimation:Interstitial:Placement:AutoAds:Show",
        "AdsEstimation:Interstitial:Completed", "AdsEstimation:Interstitial:Placement:AutoAds:Completed"};
    std::vector<std::string> three;
    for (int i = 0; i < 3; ++i)
        three.insert(three.end(), one.begin(), one.end());
    // Comparing whole lists also rules out stray ad events between or after the three rounds.
    // Three is what fits: shows at about 31, 65 and 99 s, each 3 s long and 31 s after the last
    // one ended, with a fourth due at 133 s, past the 120 s run.
    EXPECT_EQ(rest, three);
    // Both sizes are asserted because the loops below pair shows[i] with ends[i] up to index 2.
    ASSERT_EQ(shows.size(), 3u);
    ASSERT_EQ(ends.size(), 3u);
    EXPECT_NEAR(shows[0], 31, 0.05);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(ends[i] - shows[i], 3, 0.05);
    for (std::size_t i = 1; i < 3; ++i)
        EXPECT_NEAR(shows[i] - ends[i - 1], 31, 0.05);
}

// A player's touch through the game scene's touch manager restarts the wait for an auto interstitial.
TEST(TestAdsRun, ATouchInTheGamePutsTheFirstAutoInterstitialOffUntilThirtySecondsAfterIt) {
    TempAssets dir;
    const auto script = dir.Root() / "touch.txt";
    // The temporary stream closes at the end of the statement, so the script is complete on disk
    // before the run reads it. It holds one tap, 20 s in.
    std::ofstream(script) << "20 tap 270 600\n";
    const PlacerRun run = RunPlacer({"--headless", "--test-ads", "--seconds", "60", "--data-dir",
                                     dir.Root().string(), "--input", script.string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::vector<double> shows;
    for (const Sent& e : AdEvents(dir.Root() / "analytics.ndjson"))
        if (e.what == "AdsEstimation:Interstitial:Show") shows.push_back(e.t);
    // The count alone would not prove that the tap mattered: untouched, a 60 s run would also show
    // one ad, at 31 s, with the next due at 65 s. The time below decides it, as 20 s plus 30 s
    // gives 50 s.
    ASSERT_EQ(shows.size(), 1u);
    EXPECT_NEAR(shows[0], 50, 0.05) << "not at 31 s as without the touch";
}
