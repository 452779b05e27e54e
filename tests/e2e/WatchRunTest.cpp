// --watch end to end: a copy of the game's assets, a run on it, and files saved mid-run by the input
// script's copy lines (at fixed game times, seen at the watcher's next look: the same frame in
// every run). The label is read from the run's UI dump, the errors from the log and the banner.
#include "tests/support/RunPlacer.h"
#include "tests/support/SceneJson.h"
#include "tests/support/TempAssets.h"

#include "app/InputScript.h"
#include "platform/prefs/PreferenceStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

using namespace Engine;
using namespace Engine::Testing;
using Json = nlohmann::json;

namespace {

Json ReadJson(const std::filesystem::path& file) {
    return Json::parse(ReadFile(file), nullptr, true, /*ignore_comments=*/true);
}

// Location 0 with the stage coach at another price.
std::string CoachAt(const Json& location, int price) {
    Json copy = location;
    Json* coach = const_cast<Json*>(FieldsOf(copy, "StageCoach", "StageCoachStation"));
    (*coach)["_stageCoachData"]["_unlockPrice"] = price;
    return copy.dump(2);
}

// The dump's line for the object at `path`, or null.
std::optional<Json> DumpLine(const std::filesystem::path& dump, const std::string& path) {
    for (const std::string& line : ReadLines(dump))
        if (!line.empty())
            if (Json j = Json::parse(line); j.value("path", "") == path) return j;
    return std::nullopt;
}

std::size_t CountLines(const std::filesystem::path& log, const std::string& needle) {
    const auto lines = ReadLines(log);
    return static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
        return l.find(needle) != std::string::npos;
    }));
}

// The coach stands hidden under its spot until the spot is bought: the runs preset it as bought,
// so the coach and its label are on the map.
constexpr const char* kCoachLabel = "Stations/StageCoach/Labels/Price";
constexpr const char* kAutomatLabel = "Stations/UnlockAutomat/Ground/Labels/PriceShown/Price";
constexpr const char* kBanner = "WatchBanner/Safe/Line/Message";

} // namespace

// In play, with 7 of the automat's price still to pay: the coach's price saved as 77 shows 77; a
// save with broken JSON is refused with the error on screen and in the log and the location stays;
// a good save after it is taken (55) and hides the banner; a template with an unknown component is
// refused naming its file, and 55 stays. No rebuild touched the store: the half-paid automat still
// asks 7 and the money is what it was.
TEST(WatchRun, SavedPricesRebuildTheLocationAndBrokenFilesKeepTheLastGoodVersion) {
    TempAssets dir;
    const auto assets = dir.CopyGameAssets();
    const Json location = ReadJson(assets / "scenes/Location0.json");
    ASSERT_NE((*FieldsOf(location, "StageCoach", "StageCoachStation"))["_stageCoachData"]["_unlockPrice"],
              77);
    dir.Write("edits/coach77.json", CoachAt(location, 77));
    dir.Write("edits/coach55.json", CoachAt(location, 55));
    std::string broken = CoachAt(location, 66);
    broken.resize(broken.size() / 2); // cut off mid-save
    dir.Write("edits/broken.json", broken);
    std::string look = ReadFile(assets / "templates/PayAreaLook.json");
    const auto components = look.find("\"components\": [");
    ASSERT_NE(components, std::string::npos);
    look.insert(components + std::string("\"components\": [").size(), "{\"type\": \"NoSuchComponent\"}, ");
    dir.Write("edits/PayAreaLook.json", look);

    const auto script =
        dir.Write("watch.txt", "1.0 click MainMenu/Body/Play\n"
                               "2.0 copy edits/coach77.json scenes/Location0.json\n"
                               "4.0 copy edits/broken.json scenes/Location0.json\n"
                               "6.0 copy edits/coach55.json scenes/Location0.json\n"
                               "8.0 copy edits/PayAreaLook.json templates/PayAreaLook.json\n");
    const auto data = dir.Root() / "data";
    const auto dump = dir.Root() / "ui.ndjson";
    const PlacerRun run =
        RunPlacer({"--headless", "--seconds", "10", "--watch", "--pref", "UnlockCoach=int:1", "--assets",
                   assets.string(), "--data-dir", data.string(), "--input", script.string(), "--ui-dump",
                   dump.string(), "--pref", "PlayerMoney=int:300", "--pref", "UnlockAutomat_price=int:7"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto log = data / "log.txt";

    // Two saves taken, two refused, each naming its file.
    EXPECT_EQ(CountLines(log, "watch: reloaded scenes/Location0.json"), 2u) << ReadFile(log);
    EXPECT_EQ(CountLines(log, "watch: not reloaded"), 2u) << ReadFile(log);
    const auto lines = ReadLines(log);
    const auto refused = [&](const std::string& file) {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.find("watch: not reloaded") != std::string::npos && l.find(file) != std::string::npos;
        });
    };
    EXPECT_TRUE(refused("Location0.json")) << ReadFile(log);
    EXPECT_TRUE(refused("PayAreaLook.json")) << ReadFile(log);
    EXPECT_NE(run.output.find("watch: not reloaded"), std::string::npos) << "errors reach the terminal";

    const auto coach = DumpLine(dump, kCoachLabel);
    ASSERT_TRUE(coach) << ReadFile(dump);
    EXPECT_EQ((*coach)["text"], "55") << "the last good save, after the refused template";
    const auto automat = DumpLine(dump, kAutomatLabel);
    ASSERT_TRUE(automat) << ReadFile(dump);
    EXPECT_EQ((*automat)["text"], "7");
    const auto banner = DumpLine(dump, kBanner);
    ASSERT_TRUE(banner) << "the refused template is on screen\n" << ReadFile(dump);
    const std::string shown = (*banner)["text"];
    EXPECT_EQ(shown.rfind("Not reloaded: ", 0), 0u) << shown;
    EXPECT_NE(shown.find("PayAreaLook.json"), std::string::npos) << shown;
    EXPECT_TRUE(banner->contains("rect")) << "drawn on the screen";

    PreferenceStore store(data / "prefs.sqlite");
    EXPECT_EQ(store.GetInt("UnlockAutomat_price", -1), 7);
    EXPECT_EQ(store.GetInt("PlayerMoney", -1), 300);
}

// The broken save at 4 s stays on screen until a good one: at 5 s the banner shows it and the coach
// still asks the 77 saved before.
TEST(WatchRun, TheBannerNamesTheBrokenFileUntilAGoodSave) {
    TempAssets dir;
    const auto assets = dir.CopyGameAssets();
    const Json location = ReadJson(assets / "scenes/Location0.json");
    dir.Write("edits/coach77.json", CoachAt(location, 77));
    dir.Write("edits/broken.json", "{\"objects\": [ {\"name\": \"StageCoach\",\n");
    const auto script = dir.Write("watch.txt", "1.0 click MainMenu/Body/Play\n"
                                               "2.0 copy edits/coach77.json scenes/Location0.json\n"
                                               "4.0 copy edits/broken.json scenes/Location0.json\n");
    const auto data = dir.Root() / "data";
    const auto dump = dir.Root() / "ui.ndjson";
    const PlacerRun run = RunPlacer({"--headless", "--seconds", "5", "--watch", "--pref", "UnlockCoach=int:1",
                                     "--assets", assets.string(), "--data-dir", data.string(), "--input",
                                     script.string(), "--ui-dump", dump.string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto coach = DumpLine(dump, kCoachLabel);
    ASSERT_TRUE(coach) << ReadFile(dump);
    EXPECT_EQ((*coach)["text"], "77");
    const auto banner = DumpLine(dump, kBanner);
    ASSERT_TRUE(banner) << ReadFile(dump);
    EXPECT_NE(std::string((*banner)["text"]).find("Location0.json"), std::string::npos) << *banner;
}

// A copy line writes into the assets folder only for a watched run, and only inside it.
TEST(WatchRun, CopyLinesNeedWatchAndStayInsideTheAssetsFolder) {
    TempAssets dir;
    dir.Write("x.json", "{}");
    const auto script = dir.Write("copy.txt", "0.1 copy x.json scenes/x.json\n");
    const PlacerRun run = RunPlacer({"--headless", "--frames", "20", "--data-dir",
                                     (dir.Root() / "data").string(), "--input", script.string()});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("copy.txt:1: cannot copy"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("copy lines need --watch"), std::string::npos) << run.output;

    Placer::InputScript parsed;
    std::string error;
    EXPECT_TRUE(parsed.Parse("1 copy a.json templates/A.json\n", "c.txt", error)) << error;
    for (const char* target : {"../outside.json", "/etc/x.json", "scenes/../../x.json", "scenes/"}) {
        EXPECT_FALSE(parsed.Parse(std::string("1 copy a.json ") + target + "\n", "c.txt", error)) << target;
        EXPECT_EQ(error.rfind("c.txt:1: the target must be a file path inside the assets folder", 0), 0u)
            << error;
    }
    EXPECT_FALSE(parsed.Parse("1 copy a.json\n", "c.txt", error));
}

// A save during a sieving run waits for the run's end: the script's drags reach the sieve and its
// collect button the panel (either would stop the run were the station rebuilt under them), the
// location is rebuilt after, and the player ends with the nuggets of a run with no save at all.
TEST(WatchRun, ASaveDuringASievingRunWaitsForItsEnd) {
    std::string chain;
    for (const std::string& line :
         ReadLines(std::filesystem::path(PLACER_SOURCE_DIR) / "tests/e2e/scripts/GoldChain.txt")) {
        chain += line + "\n";
        if (line.find("click InGame/Body/SievingPanel/Collect") != std::string::npos) break;
    }
    int nuggets[2] = {-1, -1};
    for (const bool save : {false, true}) {
        SCOPED_TRACE(save ? "saved mid-run" : "no save");
        TempAssets dir;
        const auto assets = dir.CopyGameAssets();
        const Json location = ReadJson(assets / "scenes/Location0.json");
        const int price =
            (*FieldsOf(location, "StageCoach", "StageCoachStation"))["_stageCoachData"]["_unlockPrice"];
        dir.Write("edits/coach77.json", CoachAt(location, 77));
        const auto script = dir.Write(
            "chain.txt", chain + (save ? "9.5 copy edits/coach77.json scenes/Location0.json\n" : ""));
        const auto data = dir.Root() / "data";
        const auto dump = dir.Root() / "ui.ndjson";
        const PlacerRun run =
            RunPlacer({"--headless", "--seconds", "15", "--watch", "--pref", "UnlockCoach=int:1", "--assets",
                       assets.string(), "--data-dir", data.string(), "--input", script.string(), "--ui-dump",
                       dump.string()});
        ASSERT_EQ(run.exitCode, 0) << run.output;
        nuggets[save] = PreferenceStore(data / "prefs.sqlite").GetInt("PlayerNuggets", -1);
        const auto coach = DumpLine(dump, kCoachLabel);
        ASSERT_TRUE(coach) << ReadFile(dump);
        EXPECT_EQ((*coach)["text"], save ? "77" : std::to_string(price));
        if (save) {
            EXPECT_EQ(CountLines(data / "log.txt", "watch: the location is rebuilt once the mini-game ends"),
                      1u)
                << ReadFile(data / "log.txt");
        }
    }
    EXPECT_GT(nuggets[0], 0);
    EXPECT_EQ(nuggets[1], nuggets[0]);
}

// A good template saved in the same look as a broken scene waits with it, and both are taken with
// the scene's next good save: nothing saved is dropped because another file had errors.
TEST(WatchRun, AGoodFileSavedWithABrokenOneIsTakenWithTheNextGoodSave) {
    TempAssets dir;
    const auto assets = dir.CopyGameAssets();
    dir.Write("edits/coach77.json", CoachAt(ReadJson(assets / "scenes/Location0.json"), 77));
    dir.Write("edits/broken.json", "{\"objects\": [\n");
    dir.Write("edits/PayAreaLook.json", ReadJson(assets / "templates/PayAreaLook.json").dump(4));
    const auto script = dir.Write("watch.txt", "1.0 click MainMenu/Body/Play\n"
                                               "2.0 copy edits/PayAreaLook.json templates/PayAreaLook.json\n"
                                               "2.0 copy edits/broken.json scenes/Location0.json\n"
                                               "4.0 copy edits/coach77.json scenes/Location0.json\n");
    const auto data = dir.Root() / "data";
    const auto dump = dir.Root() / "ui.ndjson";
    const PlacerRun run = RunPlacer({"--headless", "--seconds", "5", "--watch", "--pref", "UnlockCoach=int:1",
                                     "--assets", assets.string(), "--data-dir", data.string(), "--input",
                                     script.string(), "--ui-dump", dump.string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto log = data / "log.txt";
    EXPECT_EQ(CountLines(log, "watch: not reloaded"), 1u) << ReadFile(log);
    EXPECT_EQ(CountLines(log, "watch: reloaded scenes/Location0.json, templates/PayAreaLook.json;"), 1u)
        << ReadFile(log);
    EXPECT_EQ(CountLines(log, "watch: reloaded"), 1u) << ReadFile(log);
    const auto coach = DumpLine(dump, kCoachLabel);
    ASSERT_TRUE(coach) << ReadFile(dump);
    EXPECT_EQ((*coach)["text"], "77");
    EXPECT_FALSE(DumpLine(dump, kBanner)) << "a good save hides the banner";
}
