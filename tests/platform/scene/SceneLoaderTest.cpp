/*
 * Checks loading and unloading of scenes from JSON files and from a built-in builder, both in one
 * call and spread over frames. The fixture writes a build list and two scene files into a
 * temporary asset folder, then opens a world on that folder and takes its loader. For asynchronous
 * work a test steps the world until the returned operation is done, because the work advances with
 * the frames. Recorder components in the scene files append their hooks to one static log, so the
 * order of creation, callbacks and destruction can be compared as a list of strings.
 */
#include "tests/platform/scene/SceneTestTypes.h"
#include "tests/support/TempAssets.h"
#include "tests/support/TestWorld.h"

#include "platform/base/Log.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/World.h"
#include "platform/scene/SceneLoader.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Engine::Testing;
using namespace SceneTests;

namespace {

// Only A carries a Recorder, so loading these three roots logs a single Awake, and a test can keep
// B or lose C without adding log entries.
const char* kThreeRoots = R"({"objects": [
  {"name": "A", "components": [{"type": "Recorder"}]}, {"name": "B"}, {"name": "C"}]})";

class SceneLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Component types are looked up by registered name, so this has to come before a load. It
        // runs again for each test in the process, so repeated registration of the same names must
        // stay harmless.
        RegisterSceneTestTypes();
        // The log is static and outlives a test; without this, entries of an earlier test would
        // break the exact comparisons.
        Recorder::Log().clear();
        // The position in the list is the build index: Menu is 0, One is 1 and Two is 2. Menu
        // names no file and is supplied by the builder registered below.
        assets.Write("scenes/build.json", R"({"scenes": ["Menu", "scenes/One.json", "scenes/Two.json"]})");
        assets.Write("scenes/One.json", kThreeRoots);
        assets.Write("scenes/Two.json",
                     R"({"objects": [{"name": "Two", "components": [{"type": "Recorder"}]}]})");
        world = std::make_unique<TestWorld>(assets.Root());
        loader = &SceneLoader::Of(world->world());
        loader->RegisterBuiltInScene("Menu",
                                     [](World& w, Scene& s) { w.CreateObject("MenuRoot", nullptr, &s); });
    }

    std::vector<std::string> LoadedNames() const {
        std::vector<std::string> out;
        for (Scene* s : world->world().LoadedScenes())
            out.push_back(s->Name());
        return out;
    }

    // Declared before the world, so it is destroyed after it and the folder outlives the world
    // that reads from it.
    TempAssets assets;
    std::unique_ptr<TestWorld> world;
    // Borrowed from the world through SceneLoader::Of; the fixture does not delete it.
    SceneLoader* loader = nullptr;
};

TEST_F(SceneLoaderTest, AnAsynchronousLoadSpreadsOverFramesAndReportsProgressBelowOne) {
    // One object a frame makes the frame count predictable: 1 for parsing, 3 for the roots and 1
    // to check and build give the 5 expected below.
    loader->objectsPerFrame = 1;
    std::vector<std::string>& log = Recorder::Log();
    loader->OnSceneLoaded().Add([&](Scene& s, LoadSceneMode mode) {
        log.push_back("loaded " + s.Name() + (mode == LoadSceneMode::Additive ? " additively" : ""));
    });
    Scene* before = world->world().ActiveScene();
    SceneOperationPtr op = loader->LoadSceneAsync("One", LoadSceneMode::Additive);
    op->OnCompleted().Add([&] { log.push_back("completed"); });

    std::vector<float> progress{op->Progress()};
    int frames = 0;
    // The limit of 20 frames turns a load that never finishes into a failed assertion instead of a
    // hang.
    while (!op->IsDone() && frames < 20) {
        EXPECT_EQ(world->world().FindScene("One"), nullptr) << "nothing appears before the load is done";
        world->Step();
        ++frames;
        // The finished operation reports exactly 1, which would fail the below-one check, so the
        // last frame's value is left out. That leaves the starting 0 and one sample for each of
        // the four unfinished frames.
        if (!op->IsDone()) progress.push_back(op->Progress());
    }
    ASSERT_TRUE(op->IsDone());
    EXPECT_FALSE(op->Failed());
    EXPECT_EQ(frames, 5) << "parse, three roots one a frame, then check and build";
    EXPECT_EQ(progress.front(), 0.0f);
    for (std::size_t i = 1; i < progress.size(); ++i) {
        EXPECT_GT(progress[i], progress[i - 1]);
        EXPECT_LT(progress[i], 1.0f);
    }
    EXPECT_EQ(op->Progress(), 1.0f);
    ASSERT_NE(op->GetScene(), nullptr);
    EXPECT_EQ(op->GetScene()->BuildIndex(), 1);
    EXPECT_EQ(op->GetScene()->RootCount(), 3u);
    EXPECT_EQ(world->world().ActiveScene(), before) << "an additive load leaves the active scene";
    // Awake runs before the loaded event, and the operation's own completion comes last, so both
    // callbacks see a scene whose objects are already awake.
    EXPECT_EQ(log, (std::vector<std::string>{"A.Awake", "loaded One additively", "completed"}));
}

TEST_F(SceneLoaderTest, ASingleModeLoadUnloadsTheOthersButKeepsObjectsMarkedToKeep) {
    ASSERT_NE(loader->LoadScene("One", LoadSceneMode::Additive), nullptr);
    SceneObject* kept = world->world().FindScene("One")->FindRoot("B");
    world->world().KeepAcrossLoads(kept);
    // Weak handles observe the two objects without keeping them alive, so they can be asked after
    // the unload.
    Weak<SceneObject> keptHandle(kept);
    Weak<SceneObject> gone(world->world().FindScene("One")->FindRoot("C"));

    // Index 2 is Two, and leaving out the mode gives a load that replaces the other scenes.
    SceneOperationPtr op = loader->LoadSceneAsync(2);
    while (!op->IsDone())
        world->Step();
    world->Step(); // the unloaded scenes' objects go at the end of a frame

    // Both One and the world's initial scene are gone. The persistent scene, which now holds B, is
    // not listed among the loaded ones.
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Two"}));
    EXPECT_EQ(world->world().ActiveScene(), op->GetScene());
    EXPECT_TRUE(keptHandle.Exists());
    EXPECT_EQ(keptHandle->GetScene(), &world->world().PersistentScene());
    EXPECT_FALSE(gone.Exists());
    // Two.Awake comes before A.OnDestroy: the new scene is built before the old scene's objects
    // are destroyed.
    EXPECT_EQ(Recorder::Log(), (std::vector<std::string>{"A.Awake", "Two.Awake", "A.OnDestroy"}));
}

TEST_F(SceneLoaderTest, AnUnloadIsDoneOnceTheScenesObjectsAreDestroyed) {
    Scene* one = loader->LoadScene("One", LoadSceneMode::Additive);
    ASSERT_NE(one, nullptr);
    SceneOperationPtr op = loader->UnloadSceneAsync("One");
    EXPECT_EQ(world->world().FindScene("One"), nullptr) << "it leaves the loaded scenes at once";
    EXPECT_FALSE(op->IsDone());
    std::vector<std::string> atCompletion;
    // The log is copied when the callback runs, so finding A.OnDestroy in the copy proves that the
    // destruction came before completion and not merely before the end of the test.
    op->OnCompleted().Add([&] { atCompletion = Recorder::Log(); });
    int frames = 0;
    while (!op->IsDone() && frames < 10) {
        world->Step();
        ++frames;
    }
    EXPECT_EQ(frames, 2) << "destroyed at the end of the first frame, done on the next";
    EXPECT_EQ(atCompletion, (std::vector<std::string>{"A.Awake", "A.OnDestroy"}));
    EXPECT_FALSE(op->Failed());
}

TEST_F(SceneLoaderTest, ScenesAreFoundByNameBuildIndexOrPath) {
    Scene* menu = loader->LoadScene(0, LoadSceneMode::Additive);
    ASSERT_NE(menu, nullptr) << "a built-in scene of the build list";
    EXPECT_EQ(menu->Name(), "Menu");
    EXPECT_NE(menu->FindRoot("MenuRoot"), nullptr);

    Scene* byPath = loader->LoadScene((assets.Root() / "scenes/Two.json").string(), LoadSceneMode::Additive);
    ASSERT_NE(byPath, nullptr);
    EXPECT_EQ(byPath->BuildIndex(), 2) << "a file of the build list keeps its index when named by path";
    EXPECT_EQ(loader->SceneByBuildIndex(2), byPath);

    assets.Write("elsewhere/Loose.json", R"({"objects": []})");
    Scene* loose =
        loader->LoadScene((assets.Root() / "elsewhere/Loose.json").string(), LoadSceneMode::Additive);
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->Name(), "Loose");
    EXPECT_EQ(loose->BuildIndex(), -1);

    std::string error;
    EXPECT_EQ(loader->LoadScene("Nowhere", LoadSceneMode::Additive, &error), nullptr);
    EXPECT_NE(error.find("no scene \"Nowhere\""), std::string::npos) << error;
    EXPECT_EQ(loader->LoadScene(7, LoadSceneMode::Additive, &error), nullptr);
    EXPECT_NE(error.find("build index 7 is not in the build list"), std::string::npos) << error;
}

TEST_F(SceneLoaderTest, AMalformedBuildListIsAnErrorNamingIt) {
    const auto file = assets.Write("scenes/build.json", R"({"scenes": ["scenes/One.json", 3]})");
    // The list is rewritten after the fixture's world was set up, so a second world on the same
    // folder is used to read it.
    TestWorld other(assets.Root());
    std::string error;
    // The entry for One is valid in itself, yet the load fails: one bad entry rejects the whole
    // list. The message counts from zero, so the number 3 is at scenes[1].
    EXPECT_EQ(SceneLoader::Of(other.world()).LoadScene("One", LoadSceneMode::Additive, &error), nullptr);
    EXPECT_NE(error.find(file.string() + ": scenes[1]: expected a scene path or name, found a number (3)"),
              std::string::npos)
        << error;
}

TEST_F(SceneLoaderTest, AFailedAsynchronousLoadCreatesNothingAndLogsWhy) {
    // The valid object comes first on purpose: if objects were created while the file was still
    // being checked, A would already have logged its Awake when B's type is found unknown.
    assets.Write("scenes/Bad.json", R"({"objects": [{"name": "A", "components": [{"type": "Recorder"}]},
                                                      {"name": "B", "components": [{"type": "Missing"}]}]})");
    std::vector<std::string> errors;
    const auto id = Debug::OnMessage().Add([&](const std::string& m, const std::string&, LogType t) {
        if (t == LogType::Error) errors.push_back(m);
    });
    SceneOperationPtr op = loader->LoadSceneAsync("scenes/Bad.json", LoadSceneMode::Additive);
    for (int i = 0; i < 10 && !op->IsDone(); ++i)
        world->Step();
    // The handler holds a reference to the local errors list, so it must be removed before the
    // test ends. It is removed ahead of the ASSERT lines because a failing one returns at once.
    Debug::OnMessage().Remove(id);

    ASSERT_TRUE(op->IsDone());
    EXPECT_TRUE(op->Failed());
    EXPECT_EQ(op->GetScene(), nullptr);
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Test"}));
    EXPECT_TRUE(Recorder::Log().empty());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("B: components[0].type: unknown component type \"Missing\""), std::string::npos)
        << errors[0];
}

} // namespace
