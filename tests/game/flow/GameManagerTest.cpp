/*
 * Drives the game manager through the real game scene and checks what a player or the analytics
 * would notice: state, views, camera, loaded location, stored progress and reports. Tests fill the
 * preference store before the scene loads, then act by tapping the menu or by calling the manager
 * directly. State changes, stored values and reports are checked right after the call, while
 * location loads, menu fades and camera blends need the frames that Settle() runs. A completion
 * asked during a load is queued, so several tests check IsLoadPending() and WaitingCompletions()
 * before letting frames pass.
 */
#include "tests/game/flow/GameScene.h"

#include "game/flow/DestroyGO.h"
#include "game/player/Player.h"

#include "platform/ui/Text.h"

#include "platform/base/Log.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace GameFlowTests;

// The store is left empty here, so the defaults decide everything: index 0 loads Location0 and is
// shown to the player as "LEVEL 1", one more than the index.
TEST(GameManager, AFirstLaunchStartsInTheMainMenuOverLocationZero) {
    GameScene g;
    EXPECT_EQ(g.State().CurrentState, GameState::MENU);
    EXPECT_TRUE(g.Shown("MainMenu"));
    EXPECT_FALSE(g.Shown("InGame"));
    EXPECT_EQ(g.Camera(), "MainCamera");
    EXPECT_EQ(g.Locations(), (std::vector<std::string>{"Location0"}));
    EXPECT_EQ(g.ActiveLocation(), "location-0");
    Menus::MainMenu& menu = dynamic_cast<Menus::MainMenu&>(g.Menu("MainMenu"));
    EXPECT_EQ(menu._level->GetText(), "LEVEL 1");
    EXPECT_EQ(g.w->GetClock().TargetFrameRate(), GameManager::kTargetFrameRate);
    EXPECT_GT(g.Game().moneyWaitTimer, 0.0f);
    // The GameScene constructor has already run 60 frames, which is enough for the first
    // location's load to end.
    EXPECT_FALSE(g.Game().IsLoadPending());
}

TEST(GameManager, ThePlayButtonEntersPlayWithTheHudItsCameraAndTheLocationStart) {
    GameScene g;
    g.analytics.ClearEvents();
    g.Click("MainMenu/Body/Play");
    // Checked before Settle() because the tap changes the state at once; the views and the camera
    // need frames to follow.
    EXPECT_EQ(g.State().CurrentState, GameState::GAME);
    g.Settle();
    EXPECT_FALSE(g.Shown("MainMenu"));
    EXPECT_TRUE(g.Shown("InGame"));
    EXPECT_EQ(g.Camera(), "GameCamera");
    EXPECT_EQ(g.Reports(),
              (std::vector<std::string>{"progression start Level_0000", "custom_location_start 0"}));

    // A second entry reports again.
    g.analytics.ClearEvents();
    // The state is already GAME, so this also shows that changing to the current state is not
    // filtered out: listeners run and report again.
    g.State().ChangeState(GameState::GAME);
    EXPECT_EQ(g.Reports(),
              (std::vector<std::string>{"progression start Level_0000", "custom_location_start 0"}));
    // The 60 frames settled after the tap count for about one second, and the second entry into
    // GAME has not set the time back.
    EXPECT_GT(g.Game().timetoCompleteLevel, 0.9f);
}

TEST(GameManager, EachStateSwapsItsViewAndCameraAndReports) {
    struct Case {
        // An empty `hidden` skips the hidden-view check. MENU needs that, since returning to it
        // leaves the HUD shown.
        GameState state;
        std::string shown, hidden, camera;
        std::vector<std::string> reports;
    };
    // Two seconds after the start of play; the SDK's completion sends the time itself as well.
    const Case cases[] = {
        {GameState::SUCCESS,
         "SuccessView",
         "InGame",
         "SuccessCamera",
         {"progression complete Level_0003", "Time:Level_0003 =2.000000", "Time:Level_0003 =2.000000"}},
        {GameState::FAIL,
         "FailView",
         "InGame",
         "FailCamera",
         {"progression fail Level_0003", "Time:Level_0003 =2.000000", "Time:Level_0003 =2.000000"}},
        {GameState::MENU, "MainMenu", "", "MainCamera", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.state));
        GameScene g([](PreferenceStore& s) { s.SetInt("Level", 3); });
        g.Click("MainMenu/Body/Play");
        // The time is advanced by exactly 2 without a Settle() after the tap, because extra frames
        // would add to the reported 2.000000.
        g.w.Advance(2);
        // Drops the start events of the tap, so the comparison below sees just what this state
        // change reports.
        g.analytics.ClearEvents();
        g.State().ChangeState(c.state);
        g.Settle();
        EXPECT_TRUE(g.Shown(c.shown));
        if (!c.hidden.empty()) {
            EXPECT_FALSE(g.Shown(c.hidden));
        }
        EXPECT_EQ(g.Camera(), c.camera);
        EXPECT_EQ(g.Reports(), c.reports);
    }
}

// Follows one completion from the call to the next play: first what CompleteLevel() does before it
// returns, then the location that loads over the next frames, then the start reported when play
// begins again. Each case has its own scene, so stored values do not leak between cases.
TEST(GameManager, CompletingALocation) {
    struct Case {
        const char* name;
        int storedLevel;
        bool hasWon;
        int levelAfter;
        std::vector<std::string> reports;
        std::string location; // loaded afterwards
    };
    // Stored indexes keep growing past the last location, 2, and from there locations 1 and 2 take
    // turns: index 3 loads location 1, index 4 loads location 2. The 1.000000 in the times is the
    // 60 frames settled after the tap on play.
    const Case cases[] = {
        // The location's progression ends, its time goes out (twice, as the SDK sends it too), then
        // the location's own end; the next location's start waits for its play.
        {"a win at location 2 reports it, stores 3 and loads what 3 maps to: location 1 again",
         2,
         true,
         3,
         {"progression complete Level_0002", "Time:Level_0002 =1.000000", "Time:Level_0002 =1.000000",
          "custom_location_finished 2"},
         "location-1"},
        {"a win at location 0 moves on to location 1",
         0,
         true,
         1,
         {"progression complete Level_0000", "Time:Level_0000 =1.000000", "Time:Level_0000 =1.000000",
          "custom_location_finished 0"},
         "location-1"},
        {"a loss keeps the index, reports nothing and rebuilds the same location",
         1,
         false,
         1,
         {},
         "location-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameScene g([&](PreferenceStore& s) {
            s.SetInt("Level", c.storedLevel);
            // Three different non-zero counts, so that a win's reset to 0 can be told from a loss
            // that leaves them alone, and a mix-up between keys would show.
            s.SetInt("DigMini", 4);
            s.SetInt("SieveMini", 2);
            s.SetInt("MeltMini", 1);
        });
        g.Click("MainMenu/Body/Play");
        g.Settle();
        int raised = 0;
        // The listener runs inside CompleteLevel(), so the state it sees is the one at the moment
        // of the raise; checking after the call could not prove that order.
        g.Game().OnCreateLevel.Add([&] {
            ++raised;
            EXPECT_EQ(g.State().CurrentState, GameState::MENU) << "raised after the return to MENU";
        });
        g.analytics.ClearEvents();
        g.Game().CompleteLevel(c.hasWon);
        EXPECT_EQ(raised, 1);
        EXPECT_EQ(g.State().CurrentState, GameState::MENU);
        EXPECT_EQ(g.Save().GetLevel(), c.levelAfter);
        EXPECT_EQ(g.Reports(), c.reports);
        const int runs = c.hasWon ? 0 : 1;
        // The default of -1 keeps a missing key apart from a stored 0: a win has to write the
        // zeros, not just delete the keys.
        EXPECT_EQ(g.store.GetInt("DigMini", -1), c.hasWon ? 0 : 4);
        EXPECT_EQ(g.store.GetInt("SieveMini", -1), c.hasWon ? 0 : 2);
        EXPECT_EQ(g.store.GetInt("MeltMini", -1), c.hasWon ? 0 : runs);
        g.Settle();
        EXPECT_EQ(g.ActiveLocation(), c.location);
        // One scene left means the previous location was unloaded, including after a loss, where
        // the same location is built anew.
        EXPECT_EQ(g.Locations().size(), 1u);
        // Back in the menu, no view was hidden: the HUD stays under the main menu, and after a win the
        // result card over both, until its continue button.
        EXPECT_TRUE(g.Shown("MainMenu"));
        EXPECT_EQ(g.Shown("InGame"), !c.hasWon);
        EXPECT_EQ(g.Shown("SuccessView"), c.hasWon);
        EXPECT_EQ(g.Camera(), "MainCamera");
        if (c.hasWon) {
            g.Click("SuccessView/Body/WinCard/Card/Continue");
            g.Settle();
            EXPECT_FALSE(g.Shown("SuccessView"));
            EXPECT_TRUE(g.Shown("MainMenu"));
        }
        g.analytics.ClearEvents();
        g.Click("MainMenu/Body/Play");
        g.Settle();
        EXPECT_FALSE(g.Shown("MainMenu"));
        EXPECT_TRUE(g.Shown("InGame"));
        // The prefix below supplies three zeros, so levelAfter must stay a single digit: 3 gives
        // "Level_0003", but 10 would give "Level_00010".
        const std::string level = std::to_string(c.levelAfter);
        std::vector<std::string> starts;
        // Other events may be logged as play begins, so just the progression and location events
        // are kept. A finish reported late would pass this filter too and fail the comparison.
        for (const std::string& r : g.Reports())
            if (r.rfind("progression", 0) == 0 || r.rfind("custom_location", 0) == 0) starts.push_back(r);
        EXPECT_EQ(starts, (std::vector<std::string>{"progression start Level_000" + level,
                                                    "custom_location_start " + level}))
            << "one start for the location now played";
    }
}

// Winning a location lands the player in the next one: each has a ground to stand on.
TEST(GameManager, EveryLocationHasGroundUnderThePlayer) {
    for (int level = 0; level < 3; ++level) {
        SCOPED_TRACE("location " + std::to_string(level));
        GameScene g([&](PreferenceStore& s) { s.SetInt("Level", level); });
        EXPECT_EQ(g.ActiveLocation(), "location-" + std::to_string(level));
        g.Click("MainMenu/Body/Play");
        g.Settle();
        // Another 120 frames give gravity time to act: without ground the player would fall well
        // beyond the 0.1 allowed around height 0.
        g.w.Step(120);
        ASSERT_NE(Player::Instance(), nullptr);
        EXPECT_NEAR(Player::Instance()->GetTransform().Position().y, 0, 0.1f);
    }
}

TEST(GameManager, ACompletionAskedWhileALocationLoadsWaitsForIt) {
    GameScene g;
    // With nothing loading, this win counts at once: the index goes from 0 to 1 and the load of
    // location 1 begins.
    g.Game().CompleteLevel(true);
    ASSERT_TRUE(g.Game().IsLoadPending());
    g.Game().CompleteLevel(true); // the stage coach again, or a debug button, before the load is done
    EXPECT_EQ(g.Game().WaitingCompletions(), 1u);
    EXPECT_EQ(g.Save().GetLevel(), 1) << "the waiting win is not counted yet";
    // These frames cover two loads in a row: location 1 finishes, the waiting win then raises the
    // index to 2, and location 2 replaces it.
    g.Settle();
    EXPECT_EQ(g.Game().WaitingCompletions(), 0u);
    EXPECT_EQ(g.Save().GetLevel(), 2) << "and is not lost";
    EXPECT_EQ(g.Locations(), (std::vector<std::string>{"Location2"}));
    EXPECT_EQ(g.ActiveLocation(), "location-2");
}

TEST(GameManager, ChangeLevelDebugFailsRebuildsAndStoresTheNewIndex) {
    GameScene g([](PreferenceStore& s) { s.SetInt("Level", 1); });
    g.Click("MainMenu/Body/Play");
    g.Settle();
    std::vector<GameState> states;
    g.State().OnGameStateChanged.Add([&](GameState s) { states.push_back(s); });
    // Counts as a loss first, so the rebuild still reads index 1; 4 is stored after that and does
    // not affect which location is loaded now.
    g.Game().ChangeLevelDebug(4);
    EXPECT_EQ(states, (std::vector<GameState>{GameState::FAIL, GameState::MENU}));
    g.Settle();
    // The change to MENU that follows FAIL hides no view, so the fail view is still up.
    EXPECT_TRUE(g.Shown("FailView"));
    EXPECT_EQ(g.ActiveLocation(), "location-1");
    EXPECT_EQ(g.store.GetInt("Level", -1), 4);
    EXPECT_EQ(g.store.GetInt("PlayerLevel", -1), 4);
}

// The debug change waits behind a reload already under way: its own completion then rebuilds the
// location stored before it, and only after that is the new index stored, as when nothing waits.
TEST(GameManager, ChangeLevelDebugDuringAPendingReloadRebuildsTheCurrentLocation) {
    GameScene g([](PreferenceStore& s) { s.SetInt("Level", 1); });
    g.Click("MainMenu/Body/Play");
    g.Settle();
    g.Game().CompleteLevel(false); // a restart: location 1 is being built again
    // Without a pending load the debug change would run straight away and the waiting path would
    // go untested.
    ASSERT_TRUE(g.Game().IsLoadPending());
    g.Game().ChangeLevelDebug(2);
    EXPECT_EQ(g.Game().WaitingCompletions(), 1u);
    g.Settle();
    EXPECT_EQ(g.Game().WaitingCompletions(), 0u);
    EXPECT_EQ(g.Locations(), (std::vector<std::string>{"Location1"}));
    EXPECT_EQ(g.ActiveLocation(), "location-1") << "the current location, not the new index";
    EXPECT_EQ(g.store.GetInt("Level", -1), 2);
    EXPECT_EQ(g.store.GetInt("PlayerLevel", -1), 2);
}

TEST(GameManager, ADestroyGoCreatedAfterTheRaiseSurvivesUntilTheNext) {
    GameScene g;
    Weak<SceneObject> early = g.Create("Early");
    early->AddComponent<DestroyGO>();
    // Gives the new component a frame to start before the completion it has to react to.
    g.w.Step();
    g.Game().CompleteLevel(false);
    Weak<SceneObject> late = g.Create("Late");
    late->AddComponent<DestroyGO>();
    // Besides giving a wrong removal time to show, this ends the reload, so the second completion
    // below runs at once instead of waiting.
    g.Settle();
    EXPECT_FALSE(early.Exists());
    EXPECT_TRUE(late.Exists());
    g.Game().CompleteLevel(false);
    EXPECT_FALSE(late.Exists());
}

TEST(GameManager, HapticPulsesAreRecordedWithTheirFrame) {
    GameScene g;
    g.Game().SetHaptic(HapticType::MediumImpact);
    // Exactly one frame between the two pulses, which is the difference of 1 checked between their
    // records.
    g.w.Step();
    g.Game().SetHaptic(HapticType::Success);
    const auto& record = HapticsService::Of(g.w.world()).Record();
    ASSERT_EQ(record.size(), 2u);
    EXPECT_EQ(record[0].type, HapticType::MediumImpact);
    EXPECT_EQ(record[1].frame, record[0].frame + 1);
}

// The stage coach paid twice (or a debug button) at any frame of the change of location: the
// player ends in the location after both wins, with only it loaded and no error.
TEST(GameManager, ASecondCompletionAtAnyFrameOfTheChangeLeavesOneLocation) {
    // Measured first on a scene of its own, so that the loop below covers the whole change however
    // many frames it takes. The limit of 120 stops the count if the load never ends, and the
    // assert demands enough frames for the sweep to mean something.
    int changeFrames = 0;
    {
        GameScene g;
        g.Game().CompleteLevel(true);
        for (; changeFrames < 120 && g.Game().IsLoadPending(); ++changeFrames)
            g.w.Step();
        ASSERT_GT(changeFrames, 4);
    }
    // k = 0 asks for the second win in the same frame as the first; the last values ask after the
    // load has ended, when it runs directly. Both paths must reach index 2.
    for (int k = 0; k <= changeFrames + 1; ++k) {
        SCOPED_TRACE(std::to_string(k) + " frames later");
        GameScene g;
        std::vector<std::string> errors;
        // Its address serves as the key for removing the listener. The message event is reached
        // statically and not through the scene, so the listener has to go before `errors`, which
        // it captures by reference, leaves scope.
        const int owner = 0;
        Debug::OnMessage().Add(
            [&](const std::string& m, const std::string&, LogType t) {
                if (t == LogType::Error) errors.push_back(m);
            },
            &owner);
        g.Game().CompleteLevel(true);
        g.w.Step(k);
        g.Game().CompleteLevel(true);
        g.Settle();
        Debug::OnMessage().RemoveOwner(&owner);
        EXPECT_EQ(g.Save().GetLevel(), 2);
        EXPECT_EQ(g.Locations(), (std::vector<std::string>{"Location2"}));
        EXPECT_EQ(g.ActiveLocation(), "location-2");
        EXPECT_FALSE(g.Game().IsLoadPending());
        EXPECT_EQ(errors, std::vector<std::string>{});
    }
}

// The game manager's listener ends with it on the state manager it subscribed to; a state manager
// made later, whose listeners' numbers start again, loses none of them when the game manager goes.
TEST(GameManager, ItsEndRemovesNoListenerOfALaterStateManager) {
    GameScene g;
    // The first state manager must go before the later one can become Instance(), while the game
    // manager lives on with a subscription to the one destroyed.
    g.w->Destroy(&g.State());
    StateManager* later = g.Create("LaterStates")->AddComponent<StateManager>();
    g.w.Step();
    ASSERT_EQ(StateManager::Instance(), later);
    int heard = 0;
    // Eight listeners fill the low numbers, where the game manager's old number is likely to fall.
    // If its end removed that number from the current state manager, one of them would be lost and
    // `heard` would stop at 7.
    for (int i = 0; i < 8; ++i)
        later->OnGameStateChanged.Add([&heard](GameState) { ++heard; });
    g.w->Destroy(&g.Game());
    g.w.Step();
    later->ChangeState(GameState::MENU);
    EXPECT_EQ(heard, 8);
}
