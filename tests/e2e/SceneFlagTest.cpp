#include "tests/support/RunPlacer.h"
#include "tests/support/TempAssets.h"

#include <gtest/gtest.h>

using namespace Engine::Testing;

namespace {

TEST(SceneFlag, AMalformedSceneStopsTheRunNamingTheFileTheObjectAndTheField) {
    TempAssets dir;
    const auto scene = dir.Write("bad.json", R"({"objects": [{"name": "Level", "children": [
        {"name": "Station", "components": [{"type": "ParticleSystem", "fields": {"loop": "yes"}}]}]}]})");
    const PlacerRun run = RunPlacer({"--headless", "--frames", "3", "--data-dir",
                                     (dir.Root() / "data").string(), "--scene", scene.string()});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(
        run.output.find(scene.string() + ": Level/Station: ParticleSystem.loop: expected true or false"),
        std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("ran 3 frames"), std::string::npos) << "no frame runs";
}

TEST(SceneFlag, StartsInASceneFileOrFailsOnAnUnknownName) {
    TempAssets dir;
    const auto scene = dir.Write(
        "good.json", R"({"objects": [{"name": "Sparks", "components": [{"type": "ParticleSystem"}]}]})");
    const auto data = (dir.Root() / "data").string();
    const PlacerRun good =
        RunPlacer({"--headless", "--frames", "3", "--data-dir", data, "--scene", scene.string()});
    EXPECT_EQ(good.exitCode, 0) << good.output;
    EXPECT_NE(good.output.find("ran 3 frames"), std::string::npos) << good.output;

    const PlacerRun unknown =
        RunPlacer({"--headless", "--frames", "3", "--data-dir", data, "--scene", "Nowhere"});
    EXPECT_EQ(unknown.exitCode, 1) << unknown.output;
    EXPECT_NE(unknown.output.find("no scene \"Nowhere\""), std::string::npos) << unknown.output;
}

} // namespace
