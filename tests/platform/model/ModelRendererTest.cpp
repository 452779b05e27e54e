/*
 * Runs models inside a test world, from a file in an assets folder to scene objects, renderers and
 * clip playback. Most tests write the quad into a temporary folder, open a TestWorld on it and add
 * a component to an object that is inactive, so that loading happens when the object is switched
 * on. Failures are read from the log through Errors, which must exist before that moment. One test
 * reads the models in the source tree instead and needs no world.
 */
#include "tests/platform/model/ModelTestFiles.h"
#include "tests/support/TestWorld.h"

#include "platform/base/Log.h"
#include "platform/model/ModelLoader.h"
#include "platform/model/ModelNodeMesh.h"
#include "platform/model/ModelRenderer.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/Transform.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace Engine;
using namespace Engine::Testing;

namespace {

// Collects the error messages logged during its lifetime. The listener holds a pointer to this
// object, so the object must stay where it was made, and the destructor takes the listener off
// before the lines go away.
struct Errors {
    std::vector<std::string> lines;
    ListenerId id;
    Errors() {
        id = Debug::OnMessage().Add([this](const std::string& m, const std::string&, LogType t) {
            if (t == LogType::Error) lines.push_back(m);
        });
    }
    ~Errors() { Debug::OnMessage().Remove(id); }
};

// A folder of assets holding models/quad.gltf.
struct Assets {
    // The test's name is part of the folder's name, which keeps tests from sharing one. It comes
    // from the running test, so an Assets can only be made inside a test body.
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("placer-model-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    Assets() {
        std::filesystem::create_directories(dir / "models");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a world reads it.
        std::ofstream(dir / "models/quad.gltf") << ModelTest::QuadModel().dump();
    }
    // Tests declare Assets before TestWorld; locals are destroyed in reverse, so the world is gone
    // before its folder is.
    ~Assets() { std::filesystem::remove_all(dir); }
};

// The renderer's fields are set before it wakes, as a template's are.
ModelRenderer* AddModel(SceneObject* o, const std::string& file, std::vector<ModelClipRule> clips = {}) {
    o->SetActive(false);
    auto* m = o->AddComponent<ModelRenderer>();
    m->model = file;
    m->clips = std::move(clips);
    // Loading happens inside this call: the tests look for child objects or logged errors right
    // after it, without a step.
    o->SetActive(true);
    return m;
}

} // namespace

// Checks the object tree against the model's nodes, Root above Quad, and then that a blend shape
// weight reaches the mesh that is drawn.
TEST(ModelRenderer, MakesAChildObjectPerNodeWithTheMeshAndItsBlendShapes) {
    Assets assets;
    TestWorld w(assets.dir);
    SceneObject* o = w.Create("Thing");
    ModelRenderer* m = AddModel(o, "models/quad.gltf");

    SceneObject* root = o->FindChild("Root");
    ASSERT_NE(root, nullptr);
    SceneObject* quad = root->FindChild("Quad");
    ASSERT_NE(quad, nullptr);
    EXPECT_EQ(m->NodeObject("Quad"), quad);
    EXPECT_FLOAT_EQ(quad->GetTransform().LocalPosition().y, 2.0f);
    EXPECT_EQ(root->GetComponent<MeshRenderer>(), nullptr); // a node without a mesh draws nothing

    MeshRenderer* r = m->NodeRenderer("Quad");
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->BlendShapeIndex("Lift"), 0);
    EXPECT_FLOAT_EQ(r->Mesh().boundsMax.y, 1.0f);
    // The weight is a percentage: 100 adds the whole offset of 1 to the top edge, from y 1 to 2.
    r->SetBlendShapeWeight(0, 100);
    EXPECT_FLOAT_EQ(r->Mesh().boundsMax.y, 2.0f);
    EXPECT_TRUE(r->IsMorphed());

    // A second copy shares the mesh: the renderer draws both as one.
    ModelRenderer* other = AddModel(w.Create("Other"), "models/quad.gltf");
    // The first copy still has its weight at 100 while the second has just been made, yet the keys
    // match: the key stands for the shared mesh, not for its morphed state.
    EXPECT_EQ(other->NodeRenderer("Quad")->GeometryKey(), r->GeometryKey());
    EXPECT_EQ(other->LoadedModel(), m->LoadedModel());
}

// Drives one rule through its states: no condition met, `go` met, then `stop` overriding it. Times
// are counted in steps, 30 to half a second.
TEST(ModelRenderer, PlaysTheClipWhoseConditionsHoldAndRestsWithoutOne) {
    Assets assets;
    TestWorld w(assets.dir);
    SceneObject* o = w.Create("Thing");
    auto* animator = o->AddComponent<AnimationController>();
    animator->parameters = {{"go", AnimatorParameterType::Bool, 0, 0, false},
                            {"stop", AnimatorParameterType::Bool, 0, 0, false}};
    ModelRenderer* m = AddModel(o, "models/quad.gltf", {{"slide", {"go"}, {"stop"}}});
    // The child objects already exist here, so the transform can be held for the whole test.
    Transform& root = o->FindChild("Root")->GetTransform();

    w.Step(5);
    EXPECT_EQ(m->CurrentClip(), "");
    EXPECT_FLOAT_EQ(root.LocalPosition().x, 0.0f);

    animator->SetBool("go", true);
    w.Step(30); // half a second of the one-second clip
    EXPECT_EQ(m->CurrentClip(), "slide");
    EXPECT_NEAR(m->ClipTime(), 0.5f, 1e-3f);
    // The clip moves Root from x 0 to 2 in one second, so half a second puts it at 1.
    EXPECT_NEAR(root.LocalPosition().x, 1.0f, 1e-2f);

    animator->speed = 2; // the animator's speed runs the clip faster
    // 15 steps are a quarter of a second, doubled by the speed to half a second of clip: 0.5 + 0.5
    // reaches the end at 1 and wraps to 0.
    w.Step(15);
    EXPECT_NEAR(m->ClipTime(), 0.0f, 1e-3f); // looped round
    animator->speed = 1;

    animator->SetBool("stop", true); // an `unless` that holds turns the rule off
    w.Step();
    EXPECT_EQ(m->CurrentClip(), "");
    EXPECT_FLOAT_EQ(root.LocalPosition().x, 0.0f);
    // The clip both moves and turns Root, so the rest pose is checked for both.
    EXPECT_NEAR(glm::angle(root.LocalRotation()), 0.0f, 1e-4f);
}

// Each case expects exactly one error, no children and no model. The last two must be refused for
// where they point, with a message different from the one for a missing file.
TEST(ModelRenderer, AMissingOrEscapingFileIsAnErrorNamingFileAndObjectAndShowsNothing) {
    Assets assets;
    TestWorld w(assets.dir);
    struct Case {
        const char* file;
        const char* message;
    };
    const Case cases[] = {
        {"models/none.glb", "ModelRenderer on 'Thing': models/none.glb: no such model file"},
        {"../outside.glb", "../outside.glb: a model file must lie under the assets folder"},
        {"/etc/passwd", "/etc/passwd: a model file must lie under the assets folder"},
    };
    for (const Case& c : cases) {
        // Made anew for each case and before AddModel, because the error is logged while the
        // object wakes.
        Errors errors;
        SceneObject* o = w.Create("Thing");
        ModelRenderer* m = AddModel(o, c.file);
        ASSERT_EQ(errors.lines.size(), 1u) << c.file;
        EXPECT_NE(errors.lines[0].find(c.message), std::string::npos) << errors.lines[0];
        EXPECT_TRUE(o->Children().empty()) << c.file;
        EXPECT_EQ(m->LoadedModel(), nullptr);
        w.Step(); // nothing to play, nothing breaks
    }
}

// Goes through the real models in the source tree, so a model that is renamed, re-exported or
// grown too large shows up here. Node and clip names are checked by index, where a negative one
// means not found.
TEST(ModelRenderer, EveryCommittedModelLoadsAndTheHeroHasItsPartsAndClips) {
    const std::filesystem::path dir = std::filesystem::path(PLACER_SOURCE_DIR) / "assets/models";
    std::uintmax_t total = 0;
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() != ".glb") continue;
        total += entry.file_size();
        ++count;
        Model m;
        std::string error;
        EXPECT_TRUE(LoadModelFile(entry.path(), entry.path().filename().string(), m, error)) << error;
        EXPECT_FALSE(m.meshes.empty()) << entry.path();
    }
    EXPECT_GE(count, 19);
    // 3u << 20 is 3 * 1048576 = 3145728 bytes, summed over the .glb files only.
    EXPECT_LT(total, 3u << 20) << "the models folder must stay under 3 MB";

    for (const char* file : {"Prospector.glb", "Worker.glb"}) {
        Model m;
        std::string error;
        ASSERT_TRUE(LoadModelFile(dir / file, file, m, error)) << error;
        for (const char* node : {"Hips", "Torso", "Head", "Hat", "ArmL", "ArmR", "LegL", "LegR"})
            EXPECT_GE(m.NodeIndex(node), 0) << file << " has no " << node;
        for (const char* clip : {"idle", "walk", "carry", "dig"})
            EXPECT_GE(m.ClipIndex(clip), 0) << file << " has no clip " << clip;
    }
    Model hero;
    std::string error;
    ASSERT_TRUE(LoadModelFile(dir / "Prospector.glb", "Prospector.glb", hero, error));
    // Pan must hang under ArmR, so that it follows whatever the clips do to that arm.
    EXPECT_EQ(hero.nodes[static_cast<std::size_t>(hero.NodeIndex("Pan"))].parent, hero.NodeIndex("ArmR"));
    Model sieve;
    ASSERT_TRUE(LoadModelFile(dir / "Sieve.glb", "Sieve.glb", sieve, error));
    EXPECT_EQ(sieve.meshes[static_cast<std::size_t>(sieve.nodes[static_cast<std::size_t>(sieve.NodeIndex("SieveDirt"))].mesh)].shapeNames,
              std::vector<std::string>{"Washed"});
}

// The renderer exists first, with a part and a blend shape of its own, and the node's mesh is then
// put into that same component. Pointers to the renderer taken earlier therefore stay good.
TEST(ModelNodeMesh, DrawsANodesMeshInTheRendererGameCodeHoldsWithItsMorphTargetsAsBlendShapes) {
    Assets assets;
    TestWorld w(assets.dir);
    SceneObject* o = w.Create("Heap");
    o->SetActive(false);
    auto* r = o->AddComponent<MeshRenderer>();
    r->parts = {MeshPart{}};
    // The old shape has another name but sits at index 0 with weight 40. Lift takes over that
    // index and must take over the weight with it.
    r->blendShapes = {BlendShape{"Old", {0, 0, 0}, {1, 1, 1}, -1e9f, 40}};
    auto* m = o->AddComponent<ModelNodeMesh>();
    m->model = "models/quad.gltf";
    m->node = "Quad";
    o->SetActive(true);

    ASSERT_TRUE(r->HasSourceMesh());
    EXPECT_EQ(r->Mesh().TriangleCount(), 2u);
    ASSERT_EQ(r->BlendShapeIndex("Lift"), 0);
    EXPECT_FLOAT_EQ(r->GetBlendShapeWeight(0), 40.0f); // the weight set before, by place
    r->SetBlendShapeWeight(0, 100);                   // as a station drives index 0
    EXPECT_FLOAT_EQ(r->Mesh().boundsMax.y, 2.0f);

    // Created only now, so that it counts the errors of the second object alone.
    Errors errors;
    SceneObject* bad = w.Create("Bad");
    bad->SetActive(false);
    bad->AddComponent<MeshRenderer>();
    auto* b = bad->AddComponent<ModelNodeMesh>();
    b->model = "models/quad.gltf";
    b->node = "Nope";
    bad->SetActive(true);
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_NE(errors.lines[0].find("ModelNodeMesh on 'Bad': models/quad.gltf: no node 'Nope'"), std::string::npos)
        << errors.lines[0];
    // With an unknown node the renderer is left without a source mesh.
    EXPECT_FALSE(bad->GetComponent<MeshRenderer>()->HasSourceMesh());
}
