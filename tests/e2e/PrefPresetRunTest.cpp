/*
 * Checks preferences given on the command line, from the parsing of one KEY=type:value text to the
 * values found in the store after a run. The first test calls the parser directly with accepted
 * and refused texts. The second starts the program, then opens its preference file to read back
 * what was written.
 */
#include "tests/support/RunPlacer.h"
#include "tests/support/TempAssets.h"

#include "app/CommandLine.h"
#include "platform/prefs/PreferenceStore.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Engine::Testing;

TEST(PrefPreset, EachTypedValueReadsOrIsRefused) {
    struct Case {
        const char* text;
        bool ok;
        Placer::PrefPreset::Kind kind;
    };
    using K = Placer::PrefPreset::Kind;
    // The rows sit on the limits: -2147483648 is the smallest 32-bit int and 2147483648 is one
    // above the largest, while 1e40 is beyond the range of a float. An empty string value is
    // accepted, but an empty int or an empty key is not.
    const Case cases[] = {
        {"Level=int:3", true, K::Int},
        {"PlayerMoney=int:-2147483648", true, K::Int},
        {"Volume=float:0.25", true, K::Float},
        {"PlayerName=string:Ann=Lee:2", true, K::String},
        {"PlayerName=string:", true, K::String},
        {"Level=int:2147483648", false, K::Int},
        {"Level=int:3.5", false, K::Int},
        {"Level=int:", false, K::Int},
        {"Volume=float:nan", false, K::Float},
        {"Volume=float:1e40", false, K::Float},
        {"Level=bool:1", false, K::Int},
        {"=int:1", false, K::Int},
        {"Level", false, K::Int},
        {"Level=3", false, K::Int},
    };
    for (const Case& c : cases) {
        Placer::PrefPreset p;
        EXPECT_EQ(Placer::ParsePrefPreset(c.text, p), c.ok) << c.text;
        // A refused text has no meaningful kind, so the K::Int in those rows is a filler that is
        // not compared.
        if (c.ok) {
            EXPECT_EQ(p.kind, c.kind) << c.text;
        }
    }
    // The key ends at the first '=' and the type at the first ':' after it; later ones belong to
    // the text, as in Ann=Lee:2.
    Placer::PrefPreset p;
    ASSERT_TRUE(Placer::ParsePrefPreset("PlayerName=string:Ann=Lee:2", p));
    EXPECT_EQ(p.key, "PlayerName");
    EXPECT_EQ(p.stringValue, "Ann=Lee:2");
}

TEST(PrefPreset, PresetsOutliveTheFirstLaunchClearAndABadOneIsABadCommandLine) {
    // A first launch clears the store (no format version yet): presets are written after that.
    TempAssets dir;
    const auto data = dir.Root() / "data";
    // Uses both spellings, "--pref X" and "--pref=X", and sets PlayerMoney twice, to 250 and then
    // 260, to fix which one counts.
    const PlacerRun run = RunPlacer({"--headless", "--frames", "3", "--data-dir", data.string(), "--pref",
                                     "PlayerMoney=int:250", "--pref=PresetFloat=float:1.5", "--pref",
                                     "PlayerName=string:Ann", "--pref", "PlayerMoney=int:260"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    PreferenceStore store(data / "prefs.sqlite");
    EXPECT_EQ(store.GetString("v", ""), "1.0") << "the version check ran";
    EXPECT_EQ(store.GetInt("PlayerMoney", -1), 260) << "the last of two presets of one key wins";
    EXPECT_FLOAT_EQ(store.GetFloat("PresetFloat", -1), 1.5f);
    EXPECT_EQ(store.GetString("PlayerName", ""), "Ann");

    // Exit code 2 marks a command line that was refused, unlike the 1 that other tests expect from
    // a run that fails.
    const PlacerRun bad = RunPlacer({"--headless", "--frames", "3", "--pref", "PlayerMoney=int:lots"});
    EXPECT_EQ(bad.exitCode, 2) << bad.output;
    EXPECT_NE(
        bad.output.find("--pref needs KEY=int:N, KEY=float:X or KEY=string:TEXT, not 'PlayerMoney=int:lots'"),
        std::string::npos)
        << bad.output;
}
