#include "tests/support/RunPlacer.h"
#include "tests/support/TempAssets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace Engine::Testing;

// A model file that is missing or broken is bad data like any other: the file naming it is refused
// with an error naming that file, the object, the field and the model, and the run stops.
TEST(ModelFilesRun, AMissingOrBrokenModelRefusesTheFileThatNamesIt) {
    const struct {
        const char* model;   // under assets/models
        const char* content; // null: the file is removed
        const char* message;
    } cases[] = {
        {"Prospector.glb", nullptr, "ModelRenderer.model: models/Prospector.glb: no such model file"},
        {"Prospector.glb", "glTF but not really", "ModelRenderer.model: models/Prospector.glb: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        TempAssets dir;
        const auto assets = dir.CopyGameAssets();
        const auto file = assets / "models" / c.model;
        if (c.content)
            std::ofstream(file, std::ios::binary | std::ios::trunc) << c.content;
        else
            std::filesystem::remove(file);
        const PlacerRun run = RunPlacer({"--headless", "--frames", "3", "--assets", assets.string(),
                                         "--data-dir", (dir.Root() / "data").string()});
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_NE(run.output.find((assets / "templates" / "Player.json").string() + ": "), std::string::npos)
            << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    }
    // A node mesh names a node the model has, with a mesh.
    TempAssets dir;
    const auto scene = dir.Write("Heap.json", R"({"objects": [{"name": "Heap", "components": [
        {"type": "MeshRenderer"},
        {"type": "ModelNodeMesh", "fields": {"model": "models/Sieve.glb", "node": "NoSuchNode"}}]}]})");
    const PlacerRun run = RunPlacer({"--headless", "--frames", "3", "--data-dir",
                                     (dir.Root() / "data").string(), "--scene", scene.string()});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find(scene.string() +
                              ": Heap: ModelNodeMesh.node: models/Sieve.glb: no node 'NoSuchNode'"),
              std::string::npos)
        << run.output;
}
