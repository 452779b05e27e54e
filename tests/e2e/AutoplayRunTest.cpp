// The autoplay bot, --until, --record and --report, end to end through the runner.
#include "app/InputRecorder.h"
#include "app/InputScript.h"
#include "app/RunCondition.h"

#include "tests/support/RunPlacer.h"

#include "platform/input/Input.h"
#include "platform/prefs/PreferenceStore.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

using namespace Engine;
using namespace Engine::Testing;
using Placer::InputRecorder;
using Placer::InputScript;
using Placer::RunCondition;

namespace {

const std::string kStart = "2027-01-01T09:00:00Z";

// A scratch folder owned by one test: made empty on construction and deleted with its contents
// when the test's scope ends, also after a failed ASSERT.
struct TempDir {
    std::filesystem::path path;
    TempDir() {
        // The process id keeps test programs running side by side apart, and the object's address
        // separates two folders alive in one process.
        path = std::filesystem::temp_directory_path() /
               ("placer-bot-" + std::to_string(::getpid()) + "-" +
                std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        // Process ids and addresses can recur, so a folder left by a run that was killed is
        // cleared first; otherwise its old store would leak into this test.
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempDir() { std::filesystem::remove_all(path); }
};

// Text that is not valid JSON, an empty file included, makes parse throw, which ends the test as
// failed.
nlohmann::json ReadJson(const std::filesystem::path& p) {
    return nlohmann::json::parse(ReadFile(p));
}

// Every stored value, as text, for comparing two runs' stores.
std::map<std::string, std::string> StoreOf(const std::filesystem::path& data) {
    PreferenceStore store(data / "prefs.sqlite");
    std::map<std::string, std::string> out;
    for (const auto& [key, value] : store.All())
        out[key] = std::visit([](const auto& v) {
            // The prefix keeps types apart: the string "5" becomes "s:5" and the integer 5 "n:5".
            // A float prints with six decimals, so 5.0f becomes "n:5.000000" and differs from the
            // integer as well.
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>) return "s:" + v;
            else return "n:" + std::to_string(v);
        }, value);
    return out;
}

// The words of a recording's "# Replay: placer ..." line, after the program's name; single quotes
// group a word as a shell's would.
std::vector<std::string> ReplayLineOf(const std::filesystem::path& script) {
    const std::string prefix = "# Replay: placer ";
    for (const std::string& line : ReadLines(script)) {
        // Only the first line with the prefix is used, because the function returns at the end of
        // this pass.
        if (line.rfind(prefix, 0) != 0) continue;
        std::vector<std::string> words;
        std::string word;
        // `any` says that a word has begun, even if it has no letters yet. So '' yields an empty
        // word, while several spaces in a row yield none.
        bool quoted = false, any = false;
        for (char c : line.substr(prefix.size())) {
            // A quote only switches the mode and is not kept, so --pref 'A B' gives the two words
            // --pref and A B, and a'b c'd gives the single word ab cd.
            if (c == '\'') {
                quoted = !quoted;
                any = true;
            } else if (c == ' ' && !quoted) {
                if (any) words.push_back(word);
                word.clear();
                any = false;
            } else {
                word += c;
                any = true;
            }
        }
        // The last word has no space after it to close it, so it is added here.
        if (any) words.push_back(word);
        return words;
    }
    // An empty list tells the caller that the recording has no replay line.
    return {};
}

// Counts the script lines that hold the verb after a space, as in "0.1 frame 0.016", leaving out
// comment lines. Reading line[0] is fine because the search before it has already matched, so the
// line is not empty.
int CountVerb(const std::filesystem::path& script, const std::string& verb) {
    int n = 0;
    for (const std::string& line : ReadLines(script))
        if (line.find(" " + verb) != std::string::npos && line[0] != '#') ++n;
    return n;
}

} // namespace

TEST(RunCondition, ReadsKeyOperatorAndNumberAndComparesTheStoredValue) {
    struct Case {
        const char* text;
        bool parses;
        double value; // the stored value it is checked against
        bool met;
    };
    // Rows with 500 against 500 pin the boundary: > fails and <= holds. Where `parses` is false,
    // the last two columns are not looked at.
    const Case cases[] = {
        {"level>=3", true, 3, true},          {"level>=3", true, 2, false},
        {"Level >= 3", true, 3, true},        {"PlayerMoney>500", true, 500, false},
        {"PlayerMoney<=500", true, 500, true}, {"PlayerMoney==0.5", true, 0.5, true},
        {"PlayerMoney!=1", true, 1, false},   {"PlayerMoney<1", true, 0, true},
        {"level", false, 0, false},           {">=3", false, 0, false},
        {"level>=", false, 0, false},         {"level>=three", false, 0, false},
        {"lev el>=3", false, 0, false},       {"level>=3x", false, 0, false},
    };
    for (const Case& c : cases) {
        RunCondition cond;
        ASSERT_EQ(RunCondition::Parse(c.text, cond), c.parses) << c.text;
        if (!c.parses) continue;
        // The store holds just the one key the condition names, as an integer for the level and as
        // a float for the others, so Met is exercised with both number types.
        std::map<std::string, PreferenceStore::Value> store;
        // "level" reads the stored "Level": keys match without regard to case.
        if (cond.key == "level" || cond.key == "Level") store["Level"] = static_cast<std::int32_t>(c.value);
        else store[cond.key] = static_cast<float>(c.value);
        EXPECT_EQ(cond.Met(store), c.met) << c.text << " with " << c.value;
    }
    RunCondition absent;
    ASSERT_TRUE(RunCondition::Parse("PlayerGolds>=0", absent));
    // Starts as true so that the false expected below must have been written by Read.
    bool held = true;
    EXPECT_EQ(absent.Read({}, &held), 0) << "a key the store does not hold reads as 0";
    EXPECT_FALSE(held);
    EXPECT_EQ(RunPlacer({"--headless", "--until", "level=>3"}).exitCode, 2) << "a bad condition is a bad command line";
    EXPECT_EQ(RunPlacer({"--headless", "--autoplay", "--input", "x.txt"}).exitCode, 2)
        << "the bot and a script cannot both give the input";
}

TEST(InputRecording, EventsAndFrameLengthsReadBackExactly) {
    Input input;
    input.InjectDown(0, {270.123456f, 351.000061f});
    input.InjectMove(0, {384.0f / 3.0f, 0.1f});
    input.InjectDown(2, {10, 20});
    // Finger 2 goes down and gets no InjectUp of its own, which leaves it for CancelAll to lift.
    input.InjectKey("w", true);
    input.InjectKey("left shift", true); // no script can name it: left out
    input.InjectUp(0);
    input.CancelAll();                   // the fingers still down lift
    TempDir dir;
    const auto file = dir.path / "rec.txt";
    InputRecorder rec;
    std::string error;
    ASSERT_TRUE(rec.Open(file, "# test\n", error)) << error;
    // The time goes through text and back, so the recorder has to write enough digits; the checks
    // below use exact equality with no tolerance.
    const double t = 1.0 / 60 + 1.0 / 60 + 1.0 / 60;
    rec.Frame(t, input, true, 1.0f / 59.5f);
    ASSERT_TRUE(rec.Close(error)) << error;

    InputScript script;
    ASSERT_TRUE(script.Load(file, error)) << error;
    const auto& e = script.Events();
    // Six events are left of the calls above: down, move, down, key w, up for finger 0, and up for
    // finger 2 from the cancel. The shift key is dropped, and the frame length is kept apart in
    // FrameTimes.
    ASSERT_EQ(e.size(), 6u) << ReadFile(file);
    for (const auto& ev : e) EXPECT_EQ(ev.time, t) << "the time reads back as the same double";
    EXPECT_EQ(e[0].kind, Placer::ScriptEvent::Kind::Down);
    EXPECT_EQ(e[0].position.x, 270.123456f);
    EXPECT_EQ(e[0].position.y, 351.000061f);
    EXPECT_EQ(e[1].position.x, 384.0f / 3.0f);
    EXPECT_EQ(e[2].finger, 2);
    EXPECT_EQ(e[3].name, "w");
    EXPECT_EQ(e[4].kind, Placer::ScriptEvent::Kind::Up);
    EXPECT_EQ(e[5].kind, Placer::ScriptEvent::Kind::Up);
    EXPECT_EQ(e[5].finger, 2) << "a cancel lifts the finger still down";
    ASSERT_EQ(script.FrameTimes().size(), 1u);
    EXPECT_EQ(script.FrameTimes()[0], 1.0f / 59.5f);

    for (const char* bad : {"0.1 frame", "0.1 frame 0", "0.1 frame -0.01", "0.1 frame 2", "0.1 frame x",
                            "0.1 frame 0.016 extra"}) {
        InputScript s;
        std::string why;
        EXPECT_FALSE(s.Parse(bad, "f.txt", why)) << bad;
        EXPECT_NE(why.find("f.txt:1"), std::string::npos) << why;
    }
}

// The bot plays location 0 from a fresh install to its win (with gold in hand for the table's first
// tier, which it buys on the way: gold is not what it saves for the coach); its recorded input,
// replayed with the same seed and start, gives the same store and the same analytics log, byte for byte.
TEST(Autoplay, WinsLocationZeroAndItsRecordingReplaysTheSameRun) {
    TempDir dir;
    // The replay gets a data folder of its own, so it cannot pick up the store or the log that the
    // first run left in a.
    const auto a = dir.path / "a", b = dir.path / "b", script = dir.path / "bot.txt", rep = dir.path / "rep";
    const PlacerRun bot = RunPlacer({"--headless", "--autoplay", "--until", "level>=1", "--minutes", "10", "--seed",
                                     "3", "--pref", "PlayerGolds=int:5", "--start-time", kStart, "--data-dir", a.string(), "--record",
                                     script.string(), "--report", rep.string()});
    ASSERT_EQ(bot.exitCode, 0) << bot.output;
    EXPECT_GT(CountVerb(script, "move"), 10) << "it walked and dragged through input";

    const nlohmann::json r = ReadJson(rep / "report.json");
    EXPECT_EQ(r["format"], 1);
    EXPECT_EQ(r["met"], true);
    EXPECT_EQ(r["exit_status"], 0);
    EXPECT_EQ(r["seed"], 3);
    EXPECT_EQ(r["until"], "level>=1");
    // Reaching level 1 ends location 0 and begins location 1, so the report must list both.
    ASSERT_GE(r["locations"].size(), 2u);
    const auto& first = r["locations"][0];
    EXPECT_EQ(first["index"], 0);
    ASSERT_FALSE(first["end"].is_null());
    // Start and end are in seconds and minutes is their difference over 60: a location from 30 to
    // 120 must report 1.5. The tolerance leaves room for rounding in the report.
    EXPECT_NEAR(first["minutes"].get<double>(), (first["end"].get<double>() - first["start"].get<double>()) / 60, 0.01);
    std::set<std::string> kinds;
    for (const auto& m : first["milestones"]) kinds.insert(m["kind"].get<std::string>());
    EXPECT_TRUE(kinds.count("win") && kinds.count("tier")) << first.dump();
    EXPECT_EQ(r["locations"][1]["end"], nullptr) << "location 1 has only begun";
    EXPECT_GE(r["event_counts"]["custom_location_start"].get<int>(), 1) << r["event_counts"].dump();
    const auto rows = ReadLines(rep / "resources.csv");
    ASSERT_FALSE(rows.empty());
    // This column order is also what the last test relies on when it reads cells 1 and 2 of a row.
    EXPECT_EQ(rows[0].rfind("t,location,PlayerNuggets,", 0), 0u) << rows[0];
    // One line is the header and is taken off. The tolerance of 2 covers the extra row at t = 0
    // and a last second that is not complete.
    EXPECT_NEAR(static_cast<double>(rows.size() - 1), r["game_seconds"].get<double>(), 2) << "a row per game second";

    // Replayed with the words the recording's own header gives, nothing added but the data folder.
    std::vector<std::string> replayArgs = ReplayLineOf(script);
    ASSERT_FALSE(replayArgs.empty()) << "the recording names its replay";
    // The header writes FILE where the script's own path belongs, so it is filled in here before
    // the words are run.
    for (auto& w : replayArgs)
        if (w == "FILE") w = script.string();
    replayArgs.insert(replayArgs.end(), {"--data-dir", b.string()});
    const PlacerRun replay = RunPlacer(replayArgs);
    ASSERT_EQ(replay.exitCode, 0) << replay.output;
    // The log is compared as raw bytes, while the store is compared value by value, since two
    // SQLite files with equal contents need not be the same bytes.
    EXPECT_EQ(ReadFile(a / "analytics.ndjson"), ReadFile(b / "analytics.ndjson"));
    EXPECT_EQ(StoreOf(a), StoreOf(b));
}

TEST(Autoplay, AConditionNotMetInTimeExitsThreeAndStillWritesTheReport) {
    TempDir dir;
    const auto rep = dir.path / "rep";
    // Half a minute is far too short to earn a million, so the run must end at its time limit.
    const PlacerRun run = RunPlacer({"--headless", "--autoplay", "--until", "PlayerMoney>=1000000", "--minutes", "0.5",
                                     "--data-dir", (dir.path / "d").string(), "--report", rep.string()});
    // Status 3 sets an unmet condition apart from success, which is 0, and from a bad command
    // line, which is 2.
    ASSERT_EQ(run.exitCode, 3) << run.output;
    EXPECT_NE(run.output.find("was not met"), std::string::npos) << run.output;
    const nlohmann::json r = ReadJson(rep / "report.json");
    EXPECT_EQ(r["met"], false);
    EXPECT_EQ(r["exit_status"], 3);
    EXPECT_NEAR(r["game_seconds"].get<double>(), 30, 0.05);
    // A location still being played has null for its end and its minutes, not zero, so a reader
    // can tell it from one finished at once.
    EXPECT_EQ(r["locations"][0]["end"], nullptr);
    EXPECT_EQ(r["locations"][0]["minutes"], nullptr);
    EXPECT_EQ(ReadLines(rep / "resources.csv").size(), 32u) << "the header and t = 0 to 30";
}

// A window run, recorded with its frame times under a virtual display, replays headless to the same
// store and analytics log.
TEST(Autoplay, AWindowRunRecordedReplaysHeadlessByteForByte) {
    // `command -v` is built into the shell and not a program, so it has to be run through sh.
    if (RunProgram("sh", {"-c", "command -v xvfb-run"}).exitCode != 0) GTEST_SKIP() << "xvfb-run is not installed";
    TempDir dir;
    const auto a = dir.path / "a", b = dir.path / "b", script = dir.path / "window.txt";
    // Turning leak detection off keeps a sanitizer build from ending with a failing status over
    // leaks alone. With -a, xvfb-run looks for a free display number, beginning at the one given
    // after -n.
    const PlacerRun window =
        RunProgram("env", {"ASAN_OPTIONS=detect_leaks=0", "MESA_SHADER_CACHE_DISABLE=true", "xvfb-run", "-a", "-n",
                           VirtualDisplayStart(), PlacerBinary(), "--autoplay", "--seconds", "6", "--seed", "7",
                           "--start-time", kStart, "--window", "270x585", "--data-dir", a.string(), "--record",
                           script.string()});
    ASSERT_EQ(window.exitCode, 0) << window.output;
    // A run that fell back to headless would still replay equally and prove nothing about windows,
    // so it must fail here.
    ASSERT_EQ(window.output.find("running headless"), std::string::npos) << window.output;
    // The recording has one frame line for each frame drawn, and the replay is later held to this
    // number.
    const int frames = CountVerb(script, "frame");
    ASSERT_GT(frames, 10) << ReadFile(script);
    EXPECT_GT(CountVerb(script, "down"), 0) << "the bot's taps and drags are in it";

    // Seed, start time and window size repeat those of the window run. No --seconds is given: the
    // frame count checked below shows that the replay stops with the recording.
    const PlacerRun replay = RunPlacer({"--headless", "--input", script.string(), "--seed", "7", "--start-time", kStart,
                                        "--window", "270x585", "--data-dir", b.string()});
    ASSERT_EQ(replay.exitCode, 0) << replay.output;
    EXPECT_NE(replay.output.find("ran " + std::to_string(frames) + " frames"), std::string::npos)
        << "one frame per recorded frame: " << replay.output;
    EXPECT_EQ(ReadFile(a / "analytics.ndjson"), ReadFile(b / "analytics.ndjson"));
    EXPECT_EQ(StoreOf(a), StoreOf(b));
}

// With the coach's spot bought and its price in hand the bot wins location 0 at once, continues past the win
// card and plays location 1: nuggets come in there.
TEST(Autoplay, ContinuesPastTheWinCardIntoTheNextLocation) {
    TempDir dir;
    const auto rep = dir.path / "rep";
    // No --until is given, so the run goes on for its full 1.5 minutes and ends with status 0
    // instead of stopping at the win.
    const PlacerRun run =
        RunPlacer({"--headless", "--autoplay", "--minutes", "1.5", "--pref", "PlayerMoney=int:400", "--pref",
                   "UnlockCoach=int:1", "--start-time", kStart, "--data-dir", (dir.path / "d").string(),
                   "--report", rep.string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const nlohmann::json r = ReadJson(rep / "report.json");
    ASSERT_GE(r["locations"].size(), 2u) << r.dump();
    EXPECT_EQ(r["locations"][1]["index"], 1);
    // Holds the highest amount seen and not the last one, because the bot may spend its nuggets
    // before the run ends.
    double nuggetsThere = 0;
    for (const std::string& row : ReadLines(rep / "resources.csv")) {
        std::vector<std::string> cells;
        std::stringstream in(row);
        for (std::string c; std::getline(in, c, ',');) cells.push_back(c);
        // Cell 1 is the location and cell 2 the nuggets, so a row beginning "75,1,12" counts as
        // 12. The header drops out because its cell 1 is the word location, and the size check
        // guards the read of cell 2.
        if (cells.size() > 2 && cells[1] == "1") nuggetsThere = std::max(nuggetsThere, std::atof(cells[2].c_str()));
    }
    EXPECT_GT(nuggetsThere, 0) << "the bot played location 1";
}
