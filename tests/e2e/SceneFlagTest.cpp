/*
 * Checks that bad content is caught before play: scenes given with --scene, and assets read at
 * every start from the folder given with --assets. Each test writes its files into a TempAssets
 * folder or names a scene, runs the game for three frames, and compares the exit status and the
 * message. The "ran 3 frames" line tells a completed run from one that was stopped.
 */
#include "tests/support/RunPlacer.h"
#include "tests/support/TempAssets.h"

#include <gtest/gtest.h>

using namespace Engine::Testing;

namespace {

TEST(SceneFlag, AMalformedSceneStopsTheRunNamingTheFileTheObjectAndTheField) {
    TempAssets dir;
    // The JSON itself is valid; only "loop" is wrong, holding text where a boolean belongs. The
    // fault sits in a nested object, so the expected message gives the path from the root,
    // Level/Station, followed by the component and the field.
    const auto scene = dir.Write("bad.json", R"({"objects": [{"name": "Level", "children": [
        {"name": "Station", "components": [{"type": "ParticleSystem", "fields": {"loop": "yes"}}]}]}]})");
    const PlacerRun run = RunPlacer({"--headless", "--frames", "3", "--data-dir",
                                     (dir.Root() / "data").string(), "--scene", scene.string()});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(
        run.output.find(scene.string() + ": Level/Station: ParticleSystem.loop: expected true or false"),
        std::string::npos)
        << run.output;
    // A completed run prints this line, as the next test shows, so its absence together with
    // status 1 means the run was stopped by the error and not merely marked as failed after it.
    EXPECT_EQ(run.output.find("ran 3 frames"), std::string::npos) << "no frame runs";
}

TEST(SceneFlag, StartsInASceneFileOrFailsOnAnUnknownName) {
    TempAssets dir;
    // The component has no "fields" at all, which must be accepted: fields left out are not an
    // error.
    const auto scene = dir.Write(
        "good.json", R"({"objects": [{"name": "Sparks", "components": [{"type": "ParticleSystem"}]}]})");
    const auto data = (dir.Root() / "data").string();
    const PlacerRun good =
        RunPlacer({"--headless", "--frames", "3", "--data-dir", data, "--scene", scene.string()});
    EXPECT_EQ(good.exitCode, 0) << good.output;
    EXPECT_NE(good.output.find("ran 3 frames"), std::string::npos) << good.output;

    // An unknown name has to end the run; quietly starting in some other scene would exit with 0
    // and fail the check below.
    const PlacerRun unknown =
        RunPlacer({"--headless", "--frames", "3", "--data-dir", data, "--scene", "Nowhere"});
    EXPECT_EQ(unknown.exitCode, 1) << unknown.output;
    EXPECT_NE(unknown.output.find("no scene \"Nowhere\""), std::string::npos) << unknown.output;
}

// A location's stations and player need the game scene's store and managers: opened on its own,
// the run stops with a message saying how to reach the location instead of crashing on its first frame.
TEST(SceneFlag, ALocationOnItsOwnIsRefusedWithTheWayToReachIt) {
    TempAssets dir;
    // One location is given as a path with its extension and the other as a bare name, so the
    // refusal has to work for both spellings. The message repeats the argument just as it was
    // typed.
    for (const char* location : {"scenes/Location0.json", "Location2"}) {
        SCOPED_TRACE(location);
        const PlacerRun run = RunPlacer({"--headless", "--frames", "3", "--data-dir",
                                         (dir.Root() / "data").string(), "--scene", location});
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_NE(run.output.find(std::string(location) + ": a location runs inside the game scene"),
                  std::string::npos)
            << run.output;
        EXPECT_NE(run.output.find("--pref Level=int:N"), std::string::npos) << run.output;
    }
}

} // namespace

namespace {

// The data assets read at every start are checked like scene files: a broken one stops the run.
TEST(SceneFlag, ABrokenStartUpAssetStopsTheRunNamingTheFileAndTheField) {
    struct Case {
        const char* file;
        const char* text;
        const char* says;
    };
    // The rows go from broken syntax to wrong meaning. The first text breaks off after a colon.
    // 4294967295 is 2^32 - 1, which would turn into -1 if squeezed into a signed 32-bit integer,
    // so the message must show it unchanged. 1e309 is beyond the largest double, about 1.8e308,
    // and fails in the number parser. The last text is valid JSON but declares a different type
    // from the one its file name stands for.
    const Case cases[] = {
        {"BuildHelpersSetting", R"({"type": "VorplexTools.BuildSetting", "fields": {"platform": )",
         "BuildHelpersSetting.json: line 1"},
        {"BuildHelpersSetting",
         R"({"type": "VorplexTools.BuildSetting", "fields": {"buildType": 4294967295}})",
         "BuildHelpersSetting.json: buildType: 4294967295 is not a member of BuildTypes"},
        {"BuildHelpersSetting",
         R"({"type": "VorplexTools.BuildSetting", "fields": {"versionNumber": 1e309}})",
         "number overflow parsing '1e309'"},
        {"ScriptingSymbolManaged", R"({"type": "VorplexTools.ScriptingSymbolManaged", "fields": {"x": 1}})",
         "ScriptingSymbolManaged.json: x: unknown field of ScriptingSymbolManaged"},
        {"ScriptingSymbolManaged", R"({"type": "VorplexTools.BuildSetting"})",
         "Resource \"ScriptingSymbolManaged\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Made inside the loop so that a broken file from one row cannot be what stops the next
        // row's run.
        TempAssets dir;
        dir.Write(std::string("resources/") + c.file + ".json", c.text);
        // --assets points at the temporary folder, and the file was written under its "resources"
        // subfolder, so the game reads the broken text in place of its own asset.
        const PlacerRun run = RunPlacer({"--headless", "--frames", "3", "--data-dir",
                                         (dir.Root() / "data").string(), "--assets", dir.Root().string()});
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("ran 3 frames"), std::string::npos) << "no frame runs";
    }
}

} // namespace
