#include "tests/support/RunPlacer.h"
#include "tests/support/WalkTo.h"
#include "tests/support/TempAssets.h"

#include "platform/prefs/PreferenceStore.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

using namespace Engine;
using namespace Engine::Testing;
using Json = nlohmann::json;

namespace {

const std::filesystem::path kGoldChain =
    std::filesystem::path(PLACER_SOURCE_DIR) / "tests/e2e/scripts/GoldChain.txt";

// A walk by keys alone: forward, back, right, then back onto the stage coach, whose spot the runs
// preset as bought.
const char* kStationsWalk = "1.0 click MainMenu/Body/Play\n"
                            "1.5 key w down\n2.17 key w up\n"
                            "3.5 key s down\n4.17 key s up\n"
                            "4.2 key d down\n4.7 key d up\n"
                            "6.5 key s down\n7.5 key s up\n";

struct Heard {
    std::int64_t frame;
    double t;
    std::string event, object;
    bool loop;
};

std::vector<Heard> Sounds(const std::filesystem::path& data) {
    std::vector<Heard> out;
    for (const std::string& line : ReadLines(data / "sounds.ndjson")) {
        if (line.empty()) continue;
        const Json j = Json::parse(line);
        out.push_back({j["frame"], j["t"], j["event"], j["object"], j["loop"]});
    }
    return out;
}

// The frames of the sound's starts ("play") or stops ("stop").
std::vector<std::int64_t> Frames(const std::vector<Heard>& heard, const std::string& object,
                                 const std::string& event = "play") {
    std::vector<std::int64_t> out;
    for (const Heard& h : heard)
        if (h.object == object && h.event == event) out.push_back(h.frame);
    return out;
}

// The frames of the analytics events with `id` (and, when given, the field `key` equal to `value`).
std::vector<std::int64_t> EventFrames(const std::filesystem::path& data, const std::string& id,
                                      const std::string& key = "", const std::string& value = "") {
    std::vector<std::int64_t> out;
    for (const std::string& line : ReadLines(data / "analytics.ndjson")) {
        if (line.empty()) continue;
        const Json e = Json::parse(line);
        if (e.value("id", "") != id) continue;
        if (!key.empty() && e.value("fields", Json::object()).value(key, "") != value) continue;
        out.push_back(e["frame"]);
    }
    return out;
}

int HapticCount(const std::filesystem::path& data) {
    int n = 0;
    for (const std::string& line : ReadLines(data / "haptics.ndjson"))
        n += !line.empty();
    return n;
}

} // namespace

// Through the gold chain: the Play click clicks, the water loops from the sieve's start to its end,
// the fire from the melt's start to its end, each Collect rings, and the pieces that reach the player
// are picked up. The moments are the frames of the matching analytics events and script lines.
TEST(SoundRun, TheGoldChainPlaysEachEffectAtItsMoment) {
    TempAssets dir;
    const auto data = dir.Root() / "data";
    const PlacerRun run = RunPlacer(
        {"--headless", "--seconds", "24", "--data-dir", data.string(), "--input", kGoldChain.string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::vector<Heard> heard = Sounds(data);
    auto at = [](double seconds) { return static_cast<std::int64_t>(seconds * 60); };

    const auto clicks = Frames(heard, "CLICK");
    ASSERT_EQ(clicks.size(), 3u) << "Play and the two Collect buttons";
    EXPECT_NEAR(clicks[0], at(1.0), 2);

    const auto sieveStart = EventFrames(data, "custom_MG_start", "NameMG_", "Sieve");
    const auto meltStart = EventFrames(data, "custom_MG_start", "NameMG_", "Melt");
    const auto sieveEnd = EventFrames(data, "custom_MG_finish ", "NameMG_", "Sieve");
    const auto meltEnd = EventFrames(data, "custom_MG_finish ", "NameMG_", "Melt");
    ASSERT_EQ(sieveStart.size(), 1u);
    ASSERT_EQ(meltStart.size(), 1u);
    // A mini-game's start also sends a finish with no time spent; the washing's end is the last one.
    ASSERT_FALSE(sieveEnd.empty());
    ASSERT_FALSE(meltEnd.empty());
    ASSERT_GT(sieveEnd.back(), sieveStart[0]);
    ASSERT_GT(meltEnd.back(), meltStart[0]);
    EXPECT_EQ(Frames(heard, "WATER"), sieveStart);
    EXPECT_EQ(Frames(heard, "WATER", "stop"), std::vector<std::int64_t>{sieveEnd.back()})
        << "the loop ends with the washing";
    EXPECT_EQ(Frames(heard, "FIRE"), meltStart);
    EXPECT_EQ(Frames(heard, "FIRE", "stop"), std::vector<std::int64_t>{meltEnd.back()});
    for (const Heard& h : heard) {
        if (h.object == "WATER" || h.object == "FIRE") {
            EXPECT_TRUE(h.loop) << h.object;
        }
    }

    const auto collects = Frames(heard, "COLLECT");
    ASSERT_EQ(collects.size(), 2u);
    EXPECT_EQ(collects[0], clicks[1]) << "the sieve's Collect";
    EXPECT_EQ(collects[1], clicks[2]) << "the furnace's Collect";

    // Highlighted nuggets in the river before the sieve, the sieve's nuggets after the first Collect,
    // the bar after the second.
    const auto pickups = Frames(heard, "PICKUP");
    auto between = [&](std::int64_t from, std::int64_t to) {
        return std::count_if(pickups.begin(), pickups.end(),
                             [&](std::int64_t f) { return f > from && f < to; });
    };
    EXPECT_GT(between(0, sieveStart[0]), 0);
    EXPECT_GT(between(collects[0], meltStart[0]), 0);
    EXPECT_GT(between(collects[1], at(24)), 0);
    EXPECT_EQ(between(sieveStart[0], collects[0]), 0) << "nothing is picked up while washing";
}

// Paying the unlock spot, a tier and the stage coach: a tick sounds with each payment, and the
// unlock, the tier and the win sound in the frames their analytics events are sent. The walk aims
// at the stations wherever scenes/Location0.json puts them.
TEST(SoundRun, PayingTicksAndTheUnlockTheTierAndTheWinSoundAtTheirMoment) {
    TempAssets dir;
    const auto data = dir.Root() / "data";
    const auto input = dir.Write(
        "walk.txt", "1.0 click MainMenu/Body/Play\n" + WalkTo("Stations/UnlockAutomat", 1.5, 3.5) +
                        WalkTo("Stations/TechTable", 6.5, 3.0) + WalkTo("Stations/StageCoach", 11.0, 2.0));
    const PlacerRun run = RunPlacer({"--headless", "--seconds", "18", "--data-dir", data.string(), "--input",
                                     input.string(), "--pref", "PlayerMoney=int:300", "--pref",
                                     "PlayerGolds=int:20", "--pref", "UnlockCoach=int:1"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::vector<Heard> heard = Sounds(data);
    PreferenceStore store(data / "prefs.sqlite");
    ASSERT_EQ(store.GetInt("Level", -1), 1) << "the walk won the location";

    EXPECT_FALSE(Frames(heard, "UNLOCK").empty()) << "the walk bought the spot";
    EXPECT_EQ(Frames(heard, "UNLOCK"),
              EventFrames(data, "customevent_level_finish", "build/purchase_zone_id", "UnlockAutomat"));
    EXPECT_FALSE(Frames(heard, "TIER").empty()) << "the walk bought a tier";
    EXPECT_EQ(Frames(heard, "TIER"), EventFrames(data, "custom_techTier_finish"));
    EXPECT_EQ(Frames(heard, "WIN"), EventFrames(data, "custom_location_finished"));
    ASSERT_EQ(Frames(heard, "WIN").size(), 1u);
    // A tick for every payment: at least one per station, none after the win.
    const auto ticks = Frames(heard, "PAY");
    EXPECT_GE(ticks.size(), 3u);
    EXPECT_LE(ticks.back(), Frames(heard, "WIN")[0]);
}

// Both menu switches off: the switch's own click is the last sound, and no haptic pulse follows,
// neither in this run nor after a relaunch on the same data. A run
// with the switches left on plays the same walk with sounds and pulses, so the check can fail.
TEST(SoundRun, TheMenuSwitchesSilenceSoundAndHapticsAndSurviveARelaunch) {
    TempAssets dir;
    const auto walk = dir.Write("walk.txt", kStationsWalk);
    const auto offThenWalk = dir.Write("off.txt", std::string("0.5 click MainMenu/Body/Settings/Sound\n"
                                                              "0.7 click MainMenu/Body/Settings/Haptics\n") +
                                                      kStationsWalk);
    const std::vector<std::string> rich = {"--pref", "PlayerMoney=int:300", "--pref", "PlayerGolds=int:20",
                                           "--pref", "UnlockCoach=int:1"};
    auto run = [&](const std::filesystem::path& data, const std::filesystem::path& input) {
        std::vector<std::string> args = {"--headless",  "--seconds", "12",          "--data-dir",
                                         data.string(), "--input",   input.string()};
        args.insert(args.end(), rich.begin(), rich.end());
        const PlacerRun r = RunPlacer(args);
        EXPECT_EQ(r.exitCode, 0) << r.output;
    };

    const auto loud = dir.Root() / "loud";
    run(loud, walk);
    EXPECT_GT(Frames(Sounds(loud), "PAY").size(), 0u);
    EXPECT_GT(HapticCount(loud), 0);

    const auto quiet = dir.Root() / "quiet";
    run(quiet, offThenWalk);
    const std::vector<Heard> heard = Sounds(quiet);
    ASSERT_EQ(heard.size(), 1u) << "only the sound switch's own click";
    EXPECT_EQ(heard[0].object, "CLICK");
    EXPECT_NEAR(heard[0].t, 0.5, 0.05);
    EXPECT_EQ(HapticCount(quiet), 0);
    {
        PreferenceStore store(quiet / "prefs.sqlite");
        EXPECT_EQ(store.GetInt("SoundEnabled", -1), 0);
        EXPECT_EQ(store.GetInt("HapticsEnabled", -1), 0);
        EXPECT_EQ(store.GetInt("Level", -1), 1) << "the walk still won";
    }

    // Relaunched on the same folder: the new walk (location 1 now) is silent too.
    std::filesystem::remove(quiet / "sounds.ndjson");
    std::filesystem::remove(quiet / "haptics.ndjson");
    run(quiet, walk);
    EXPECT_TRUE(Sounds(quiet).empty());
    EXPECT_EQ(HapticCount(quiet), 0);
    PreferenceStore store(quiet / "prefs.sqlite");
    EXPECT_EQ(store.GetInt("SoundEnabled", -1), 0);
    EXPECT_EQ(store.GetInt("HapticsEnabled", -1), 0);
}
