/*
 * Runs a LevelManager in a stepped test world and checks which levels, scenes and copies it leaves
 * behind. The fixture puts log messages and the start, progress and finish callbacks into one
 * event list, so a test can compare their order as a whole. Scene levels need frames to load, and
 * those tests step until a finish entry turns up; template levels are done when the call returns.
 * Tests clear the list between phases so that earlier entries don't disturb the next comparison.
 */
#include "tests/support/TestWorld.h"
#include "tests/toolkit/levels/LevelTestTypes.h"

#include "platform/base/Log.h"
#include "platform/runtime/Scene.h"
#include "platform/scene/SceneLoader.h"
#include "toolkit/levels/LevelManager.h"
#include "toolkit/levels/LevelSequence.h"
#include "toolkit/levels/SceneLevelData.h"
#include "toolkit/levels/TemplateLevelData.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Engine::Testing;
using namespace VorplexTools::Levels;
using namespace LevelTests;

namespace {

using Strings = std::vector<std::string>;

class LevelManagerTest : public ::testing::Test {
protected:
    // The types are registered before the world and its assets are made. The listener comes last,
    // so messages from the setup itself do not land in the event list.
    void SetUp() override {
        RegisterLevelTestTypes();
        world = std::make_unique<TestWorld>(FixtureAssets());
        loader = &SceneLoader::Of(world->world());
        manager = world->Create("LevelManager")->AddComponent<LevelManager>();
        // Every message goes into the events, whatever its type; those that are not plain logs are
        // also kept as problems, so a test can demand that there were none.
        listener = Debug::OnMessage().Add([this](const std::string& m, const std::string&, LogType type) {
            events.push_back(m);
            if (type != LogType::Log) problems.push_back(m);
        });
    }
    // The listener captures this fixture and hangs on a hub outside the world, so it has to be
    // removed before the fixture goes.
    void TearDown() override { Debug::OnMessage().Remove(listener); }
    // A fresh world and manager, for one more row of a table.
    void Restart() {
        // Removes the old listener first; otherwise it would stay registered beside the one SetUp
        // adds and each message would be recorded twice. The old world goes before the new one is
        // made, and SetUp then points loader and manager at the new world.
        TearDown();
        world.reset();
        events.clear();
        problems.clear();
        progress.clear();
        SetUp();
    }

    template <typename T> T* Asset(const std::string& name) {
        return world->world().Resources().Load<T>(name);
    }
    void UseSequence(const std::string& name) { manager->SetLevelSequence(Asset<LevelSequence>(name)); }

    // Callbacks that write "start <tag>", "progress <tag>" and "finish <tag>" to the event list.
    void Load(int index, const std::string& tag, bool autoUnload = true) {
        // The tag ends up in the event names, which is how a test tells apart requests that
        // overlap.
        manager->LoadLevel(index, Start(tag), Progress(tag), Finish(tag), autoUnload);
    }
    std::function<void()> Start(const std::string& tag) {
        return [this, tag] { events.push_back("start " + tag); };
    }
    std::function<void(float)> Progress(const std::string& tag) {
        // Records the value apart from the event: the event list shows when progress was reported,
        // the number list how far it got.
        return [this, tag](float p) {
            events.push_back("progress " + tag);
            progress.push_back(p);
        };
    }
    std::function<void()> Finish(const std::string& tag) {
        return [this, tag] { events.push_back("finish " + tag); };
    }

    // Steps until `what` is in the event list (at most a second of frames).
    bool StepUntil(const std::string& what) {
        // Looks before it steps, so an event that is already there costs no frame. The whole list
        // is searched, so reusing a tag without clearing the list would match the old entry.
        for (int i = 0; i < 60; ++i) {
            if (std::find(events.begin(), events.end(), what) != events.end()) return true;
            world->Step();
        }
        return false;
    }

    // The events with runs of the same entry written once.
    Strings Collapsed() const {
        // Only neighbouring repeats are merged: progress, progress, Load, progress becomes
        // progress, Load, progress. The number of frames a load takes then doesn't matter, but its
        // order still does.
        Strings out;
        for (const auto& e : events)
            if (out.empty() || out.back() != e) out.push_back(e);
        return out;
    }

    // "Test", the first name in every expected list, is the scene the test world begins with and
    // not one the manager loaded.
    Strings LoadedScenes() const {
        Strings out;
        for (Scene* s : world->world().LoadedScenes())
            out.push_back(s->Name());
        return out;
    }

    // Held by pointer so that Restart can replace it. The loader and manager below belong to this
    // world and are stale once it is reset, until SetUp runs again.
    std::unique_ptr<TestWorld> world;
    SceneLoader* loader = nullptr;
    LevelManager* manager = nullptr;
    ListenerId listener = 0;
    Strings events;
    Strings problems; // warnings and errors
    std::vector<float> progress;
};

TEST_F(LevelManagerTest, LoadsIndexZeroThenUnloadsItAndLoadsIndexOneInCallbackOrder) {
    UseSequence("Locations");
    Load(0, "0");
    ASSERT_TRUE(StepUntil("finish 0"));
    // Progress shows up on both sides of the level's creation, so it goes on being reported after
    // the level exists. The space at the end of the "Ended " line is part of the message.
    EXPECT_EQ(Collapsed(), (Strings{"start 0", "progress 0", "Load SceneLevel of location-1", "progress 0",
                                    "CheckLoadProgression Ended ", "finish 0"}));
    LevelData* first = manager->ActiveLevelData();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, manager->GetLoadedLevelDataAt(0));
    EXPECT_NE(first, Asset<LevelData>("Location1")) << "the manager loads a copy";
    EXPECT_EQ(Asset<LevelData>("Location1")->Level(), nullptr) << "the authored asset is left as it was";
    auto* level = manager->GetActiveLevel<TestSceneLevel>();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->LevelData(), first);
    EXPECT_EQ(level->Owner().GetScene(), world->world().ActiveScene());
    EXPECT_EQ(level->RootObjects().size(), 2u);
    EXPECT_EQ(LoadedScenes(), (Strings{"Test", "Location1"}));

    events.clear();
    LevelData* activeAtStart = nullptr;
    // Spelled out instead of using the Load helper, because the start callback has to note which
    // level data is active at that very moment, after the old level is destroyed.
    manager->LoadLevel(
        1,
        [&] {
            events.push_back("start 1");
            activeAtStart = manager->ActiveLevelData();
        },
        Progress("1"), Finish("1"));
    ASSERT_TRUE(StepUntil("finish 1"));
    EXPECT_EQ(Collapsed(), (Strings{"Destroy SceneLevel of location-1", "start 1", "progress 1",
                                    "Load SceneLevel of location-2", "progress 1",
                                    "CheckLoadProgression Ended ", "finish 1"}));
    EXPECT_EQ(activeAtStart, first) << "the old copy stays active until the new level exists";
    EXPECT_EQ(manager->ActiveLevelData()->Id(), "location-2");
    EXPECT_EQ(manager->ActiveLevel()->Owner().Path(), "Location2/Root");
    EXPECT_EQ(LoadedScenes(), (Strings{"Test", "Location2"}));
    EXPECT_EQ(world->world().ActiveScene()->Name(), "Location2");
    // Both numbers are 2 although only one location is loaded: unloading takes a copy neither out
    // of the list nor off the count.
    EXPECT_EQ(manager->GetAllLoadedLevelData().size(), 2u);
    EXPECT_EQ(manager->LoadedLevelDataCount(), 2);
    for (float p : progress)
        EXPECT_LT(p, 1.0f) << "the final progress value is never reported";
}

TEST_F(LevelManagerTest, TwoRequestsInOneFrameUnloadOnceAndTheLaterOneWins) {
    UseSequence("Locations");
    Load(0, "0");
    ASSERT_TRUE(StepUntil("finish 0"));
    events.clear();
    Load(1, "1");
    Load(0, "again"); // the same frame: the first is still unloading
    ASSERT_TRUE(StepUntil("finish again"));
    // Ten more frames after the finish give a leftover step of the overtaken request time to show
    // itself.
    world->Step(10);
    EXPECT_EQ(Collapsed(), (Strings{"Destroy SceneLevel of location-1", "start again", "progress again",
                                    "Load SceneLevel of location-1", "progress again",
                                    "CheckLoadProgression Ended ", "finish again"}))
        << "one unload, no error line, and the earlier request never starts";
    EXPECT_EQ(LoadedScenes(), (Strings{"Test", "Location1"}));
    // Three requests were made, but the middle one was replaced before it started and so never
    // produced a copy.
    EXPECT_EQ(manager->GetAllLoadedLevelData().size(), 2u) << "the first copy and the winner's";
    EXPECT_EQ(manager->LoadedLevelDataCount(), 3) << "every request still counts";
}

// A request may come at any frame of a change of location: while the old level unloads, in the
// zero-second wait after it, while the new scene loads, or once the new level exists. Whenever it
// comes, one location is loaded in the end, the last request's, and nothing is unloaded twice.
TEST_F(LevelManagerTest, ARequestAtAnyFrameOfAChangeLeavesOnlyTheLastRequestsLocation) {
    // One row of the table: the situation before the change, the request under way, the request
    // that interrupts it, and the state expected at the end.
    struct Case {
        const char* name;
        bool levelBefore; // a location exists before the first request
        int first;        // the index of the request under way
        // The request arriving k frames later: an index, or the template level "Camp".
        int last;
        Strings scenes; // loaded in the end
        std::string activeId;
    };
    // A last index of -1 picks the template level. It brings no scene of its own, so only "Test"
    // remains in that row.
    const Case cases[] = {
        {"replacing a location, then back to it", true, 1, 0, {"Test", "Location1"}, "location-1"},
        {"replacing a location by a third", true, 1, 1, {"Test", "Location2"}, "location-2"},
        {"the first location of the run", false, 0, 1, {"Test", "Location2"}, "location-2"},
        {"a template level while a scene level comes", true, 1, -1, {"Test"}, "camp"},
    };
    // The frames of an uninterrupted change, to cover every one of them.
    int changeFrames = 0;
    {
        // Measures an undisturbed change from location 1 to location 2 in frames. The result sets
        // how far the loop below has to reach, so it follows along if a change takes longer or
        // shorter.
        UseSequence("Locations");
        Load(0, "0");
        ASSERT_TRUE(StepUntil("finish 0"));
        Load(1, "1");
        for (; changeFrames < 60 && manager->ActiveLevelData()->Id() != "location-2"; ++changeFrames)
            world->Step();
        // Guards the measurement: a change over in a few frames would leave too few moments to
        // interrupt. The limit of 60 above stops the loop if the change never happens.
        ASSERT_GT(changeFrames, 4);
    }
    for (const Case& c : cases) {
        // Starts at 0, the very frame of the request, and goes one frame past the measured change
        // so that a finished change is interrupted too. With 6 measured frames, k would run from 0
        // to 7, making eight runs per row.
        for (int k = 0; k <= changeFrames + 1; ++k) {
            SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(k) + " frames later");
            // Each run needs a fresh world, as copies and counts from an earlier run would
            // otherwise carry over.
            Restart();
            UseSequence("Locations");
            if (c.levelBefore) {
                Load(0, "before");
                ASSERT_TRUE(StepUntil("finish before"));
            }
            Load(c.first, "first");
            world->Step(k);
            // Two requests come in the same frame, with no step between them, so this one must be
            // dropped without its start callback ever running.
            Load(0, "overtaken"); // the last request takes its place before it starts
            if (c.last >= 0)
                Load(c.last, "last");
            else
                manager->LoadLevel(Asset<LevelData>("Camp"), Start("last"), Progress("last"), Finish("last"));
            ASSERT_TRUE(StepUntil("finish last"));
            world->Step(10);
            EXPECT_EQ(LoadedScenes(), c.scenes);
            ASSERT_NE(manager->ActiveLevel(), nullptr);
            EXPECT_EQ(manager->ActiveLevelData()->Id(), c.activeId);
            EXPECT_EQ(std::count(events.begin(), events.end(), "finish last"), 1);
            EXPECT_EQ(std::count(events.begin(), events.end(), "start overtaken"), 0);
            // Depending on k the first request may or may not have finished by then, so one finish
            // is allowed but not required.
            EXPECT_LE(std::count(events.begin(), events.end(), "finish first"), 1);
            EXPECT_EQ(problems, Strings{}) << "no unload of what is already unloaded";
            // A template level lives as a child of the manager, while a scene level lives in its
            // own scene. One child or none thus also shows that no superseded template level was
            // left over.
            EXPECT_EQ(manager->Owner().Children().size(), c.last >= 0 ? 0u : 1u);
        }
    }
}

TEST_F(LevelManagerTest, ALocationUnloadedByIndexIsNotUnloadedAgainByTheNextLoad) {
    UseSequence("Locations");
    Load(0, "0");
    ASSERT_TRUE(StepUntil("finish 0"));
    manager->Unload(0, Finish("unload 0"));
    ASSERT_TRUE(StepUntil("finish unload 0"));
    events.clear();
    manager->Unload(0, Finish("unload 0 again"));
    // Compared without a step in between: the warning comes within the call, and the finish
    // callback does not run when no copy matches.
    EXPECT_EQ(events, (Strings{"[LevelManager] Unload(0) : no loaded level has the id 'location-1'"}))
        << "its only copy is unloaded already";

    events.clear();
    problems.clear();
    Load(1, "1");
    ASSERT_TRUE(StepUntil("finish 1"));
    // The active level data still points to the unloaded copy at this point, so the manager must
    // notice that its level is gone. Otherwise a destroy line or a warning would come first.
    EXPECT_EQ(events.front(), "start 1") << "nothing left to unload first";
    EXPECT_EQ(problems, Strings{});
    EXPECT_EQ(LoadedScenes(), (Strings{"Test", "Location2"}));
}

TEST_F(LevelManagerTest, ACopyUnloadedTwiceLeavesTheSceneOfANewerCopyOfItsLevel) {
    UseSequence("Locations");
    Load(0, "old");
    ASSERT_TRUE(StepUntil("finish old"));
    LevelData* old = manager->ActiveLevelData();
    // Loading the same location again gives a second copy of the level data whose scene has the
    // same name as the first one's.
    Load(0, "new"); // the same location again, as after a lost level
    ASSERT_TRUE(StepUntil("finish new"));
    ASSERT_NE(manager->ActiveLevelData(), old);

    events.clear();
    // Calls the outdated copy directly, past the manager. An unload that went by scene name alone
    // would take away the newer copy's scene. The copy warns instead and still runs the finish
    // callback.
    old->UnloadLevel(Finish("old again"));
    ASSERT_TRUE(StepUntil("finish old again"));
    EXPECT_EQ(events.front(),
              "[LevelManager] (Location1) : the scene of location-1 is not loaded; nothing to unload");
    EXPECT_EQ(LoadedScenes(), (Strings{"Test", "Location1"}));
    EXPECT_NE(manager->ActiveLevel(), nullptr);
}

TEST_F(LevelManagerTest, WithoutAutoUnloadTheOldSceneStaysAndTheNewOneIsAddedBesideIt) {
    UseSequence("Locations");
    Load(0, "0");
    ASSERT_TRUE(StepUntil("finish 0"));
    LevelData* first = manager->ActiveLevelData();

    events.clear();
    bool oldActiveWhileLoading = true;
    // Index 3 wraps around the two entries of the sequence: 3 mod 2 = 1, the second entry.
    manager->LoadLevel(
        3, Start("3"),
        [&](float) { oldActiveWhileLoading = oldActiveWhileLoading && manager->ActiveLevelData() == first; },
        Finish("3"), /*autoUnload=*/false);
    ASSERT_TRUE(StepUntil("finish 3"));
    EXPECT_EQ(events.front(), "start 3") << "nothing is unloaded first";
    // The flag starts true and stays false once a single progress call sees other level data, so
    // it covers the whole load and not just its last frame.
    EXPECT_TRUE(oldActiveWhileLoading);
    EXPECT_EQ(manager->ActiveLevelData()->Id(), "location-2") << "index 3 loops back to the second entry";
    EXPECT_EQ(LoadedScenes(), (Strings{"Test", "Location1", "Location2"}));
}

TEST_F(LevelManagerTest, UnloadByIndexUnloadsTheMatchingCopyAndWarnsWhenThereIsNone) {
    UseSequence("Locations");
    Load(0, "0");
    ASSERT_TRUE(StepUntil("finish 0"));
    LevelData* first = manager->ActiveLevelData();

    events.clear();
    manager->Unload(1, Finish("unload 1"));
    // The list holds only the warning, so the finish callback was not run for an index without a
    // loaded copy.
    EXPECT_EQ(events, (Strings{"[LevelManager] Unload(1) : no loaded level has the id 'location-2'"}));

    events.clear();
    manager->Unload(0, Finish("unload 0"));
    ASSERT_TRUE(StepUntil("finish unload 0"));
    // The level is destroyed before the finish callback runs, so the callback can rely on it being
    // gone.
    EXPECT_EQ(events, (Strings{"Destroy SceneLevel of location-1", "finish unload 0"}));
    EXPECT_EQ(LoadedScenes(), (Strings{"Test"}));
    // Code that needs to know whether a level is really there can't go by the active level data,
    // since it still holds the unloaded copy.
    EXPECT_EQ(manager->ActiveLevelData(), first) << "unloading never clears the active level data";
    EXPECT_EQ(manager->GetAllLoadedLevelData().size(), 1u);
}

TEST_F(LevelManagerTest, TemplateLevelsLoadAndUnloadWithinTheCall) {
    UseSequence("Camps");
    // Starts at 99 so that the 0 expected below can only have been written by the finish callback.
    std::size_t loadedAtFinish = 99;
    manager->LoadLevel(0, Start("0"), Progress("0"), [&] {
        events.push_back("finish 0");
        loadedAtFinish = manager->GetAllLoadedLevelData().size();
    });
    // No frame has been stepped yet. Here the finish callback comes before the level's own load
    // message, the reverse of a scene level.
    EXPECT_EQ(events, (Strings{"start 0", "finish 0", "Load TemplateLevel of camp"}));
    EXPECT_EQ(loadedAtFinish, 0u) << "the copy joins the loaded list after its load";
    auto* camp = manager->GetActiveLevel<TestTemplateLevel>();
    ASSERT_NE(camp, nullptr);
    EXPECT_EQ(camp->Owner().Parent(), &manager->Owner());
    EXPECT_EQ(camp->LevelData(), manager->ActiveLevelData());
    // A weak reference lets the test ask afterwards whether the object still exists without
    // keeping it alive.
    Weak<SceneObject> campObject(&camp->Owner());

    events.clear();
    Load(1, "1");
    EXPECT_EQ(events, (Strings{"Destroy TemplateLevel of camp", "start 1", "finish 1",
                               "Load TemplateLevel of fort"}));
    EXPECT_FALSE(campObject.Exists()) << "the old level is destroyed before the new one is spawned";
    EXPECT_EQ(manager->ActiveLevel()->Owner().Name(), "Fort");
    EXPECT_EQ(manager->GetAllLoadedLevelData().size(), 2u);
    EXPECT_TRUE(progress.empty()) << "template loads report no progress";
    // The manager's children are counted after a frame has passed, and the new level is then the
    // only one.
    world->Step();
    EXPECT_EQ(manager->Owner().Children().size(), 1u);
}

// No sequence is set in this test. Even the third call, which passes its level data directly, then
// loads nothing, yet all three raise the count.
TEST_F(LevelManagerTest, EveryRequestCountsEvenWhenNothingIsLoaded) {
    Load(0, "a");
    Load(1, "b");
    manager->LoadLevel(Asset<LevelData>("Camp"), Start("c"));
    world->Step(3);
    EXPECT_EQ(events, (Strings{"start a", "start b", "start c"}))
        << "without a sequence only the start callbacks run";
    EXPECT_EQ(manager->LoadedLevelDataCount(), 3);
    EXPECT_TRUE(manager->GetAllLoadedLevelData().empty());
    EXPECT_EQ(manager->ActiveLevel(), nullptr);
}

TEST_F(LevelManagerTest, TheCopyOfAGamesOwnLevelDataKindKeepsItsFieldsAndHooks) {
    // Needed even though the level data is passed directly below: without a sequence the manager
    // only runs the start callback.
    UseSequence("Locations");
    auto* authored = Asset<TaggedSceneLevelData>("TaggedLocation");
    ASSERT_NE(authored, nullptr);
    manager->LoadLevel(authored, Start("t"), Progress("t"), Finish("t"));
    ASSERT_TRUE(StepUntil("finish t"));
    auto* copy = manager->GetActiveLevelData<TaggedSceneLevelData>();
    ASSERT_NE(copy, nullptr) << "the copy is of the authored kind";
    EXPECT_NE(copy, authored);
    EXPECT_EQ(copy->Id(), "tagged");
    // The tag belongs to the game's own subclass, so a copy made as the plain base type would lose
    // it.
    EXPECT_EQ(copy->m_tag, "gold");
    EXPECT_EQ(copy->Name(), "TaggedLocation");
    EXPECT_EQ(copy->levelsCreated, 1);
    // The hook ran on the copy alone, so playing a level leaves no trace in the authored asset.
    EXPECT_EQ(authored->levelsCreated, 0);
    EXPECT_EQ(LoadedScenes(), (Strings{"Test", "Location1"}));
}

TEST_F(LevelManagerTest, ASceneWithoutASceneLevelEndsTheLoadSilently) {
    UseSequence("Locations");
    manager->LoadLevel(Asset<LevelData>("NoLevel"), Start("n"), Progress("n"), Finish("n"));
    // A fixed number of frames, as there is no finish event to wait for: a scene without a level
    // never reaches that callback.
    world->Step(10);
    EXPECT_EQ(Collapsed(), (Strings{"start n", "progress n", "Load SceneLevel of no-level", "progress n"}));
    EXPECT_EQ(manager->ActiveLevelData(), nullptr);
    // The scene stays loaded although no level came of it.
    EXPECT_EQ(LoadedScenes(), (Strings{"Test", "NoLevel"}));
}

TEST_F(LevelManagerTest, TheSceneLoadedHandlerAdoptsItsLevelOrWarns) {
    UseSequence("Locations");
    Load(0, "0");
    ASSERT_TRUE(StepUntil("finish 0"));
    auto* first = static_cast<SceneLevelData*>(manager->ActiveLevelData());
    Level* level = first->Level();
    // Takes the level away from its data, so that the handler has to find it again.
    first->SetLevel(nullptr);

    events.clear();
    loader->OnSceneLoaded().Add([first](Scene& s, LoadSceneMode m) { first->OnSceneLoaded(s, m); });
    loader->LoadScene("Location2", LoadSceneMode::Additive);
    // The handler is told about Location2 but gets back its level from Location1, so the search
    // reaches beyond the scene it is handed.
    EXPECT_EQ(first->Level(), level) << "its own level, in a scene loaded before";
    EXPECT_TRUE(events.empty());

    // A fresh copy that has never loaded anything, so no level in the loaded scenes belongs to it.
    std::unique_ptr<LevelData> stranger = Asset<LevelData>("Location1")->Copy();
    loader->OnSceneLoaded().Add([&stranger](Scene& s, LoadSceneMode m) {
        static_cast<SceneLevelData&>(*stranger).OnSceneLoaded(s, m);
    });
    loader->LoadScene("NoLevel", LoadSceneMode::Additive);
    // Both handlers run for this scene, yet there is one warning: the first copy has its level
    // back and stays quiet.
    EXPECT_EQ(events, (Strings{"[LevelManager] (Location1) : Level not founded in the scene 'NoLevel'!"}));
}

} // namespace

// Works without the fixture, because here the manager has to come from the scene file and not from
// AddComponent.
TEST(LevelManagerScene, AManagerReadFromASceneFileLoadsItsSequencesLevels) {
    RegisterLevelTestTypes();
    TestWorld world(FixtureAssets());
    std::string error;
    ASSERT_NE(SceneLoader::Of(world.world()).LoadScene("scenes/Managers.json", LoadSceneMode::Single, &error),
              nullptr)
        << error;
    LevelManager* manager = LevelManager::Instance();
    ASSERT_NE(manager, nullptr);
    // The same pointer is expected, so the file's reference resolves to the shared asset and not
    // to a copy of it.
    EXPECT_EQ(manager->LevelSequence(), world->Resources().Load<LevelSequence>("Locations"));
    bool finished = false;
    // Empty start and progress callbacks are allowed; only the finish is needed to end the loop
    // below, which gives up after 60 frames.
    manager->LoadLevel(0, {}, {}, [&] { finished = true; });
    for (int i = 0; i < 60 && !finished; ++i)
        world.Step();
    ASSERT_TRUE(finished);
    EXPECT_EQ(manager->ActiveLevelData()->Id(), "location-1");
}
