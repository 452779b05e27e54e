/*
 * Works the HUD of the loaded game scene and reads its counters, dirt gauge and exit panels. Each
 * test first taps Play, because a first launch shows the main menu without the HUD. Values then
 * arrive through SaveManager, GameManager or the HUD's own methods, and button presses go through
 * the UI as taps. Texts, fill and active flags are read right after the call, while a tween or a
 * menu needs frames to end.
 */
#include "tests/game/flow/GameScene.h"

#include "game/flow/MiniGameStations.h"

#include "platform/runtime/SceneObject.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace GameFlowTests;

namespace {
// The order is nugget, gold, money, jewelry, and the expected lists below rely on it. ActiveSelf
// reads each counter's own flag, whether or not the HUD above it is active.
std::vector<bool> Counters(Menus::InGame& hud) {
    return {hud._nuggetGo->ActiveSelf(), hud._goldGo->ActiveSelf(), hud._moneyGo->ActiveSelf(),
            hud._jewelryGo->ActiveSelf()};
}

// Counts the calls, so a test can tell a press that reached the station from one that merely
// closed the panel.
struct FakeSieve : SieveMiniGameExit {
    int exits = 0;
    void ExitSieveMiniGame() override { ++exits; }
};
} // namespace

TEST(InGame, CountersShowTheStoredAmountsOnceUnlockedAndHideAtEachShowWhileTheTutorialIsOpen) {
    struct Case {
        const char* name;
        bool tutorialDone;
        bool goldAndMoney; // stored and unlocked by an earlier launch
        std::vector<bool> firstShow, afterNugget, secondShow;
    };
    const Case cases[] = {
        {"a fresh store with the tutorial open shows none until the first nugget",
         false,
         false,
         {false, false, false, false},
         {true, false, false, false},
         {false, false, false, false}},
        {"with the tutorial completed the unlocked counters stay across shows",
         true,
         true,
         {false, true, true, false},
         {true, true, true, false},
         {true, true, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameScene g([&](PreferenceStore& s) {
            s.SetInt("AlreadyLaunch", c.tutorialDone ? 1 : 0);
            // Leaves the currency keys unset, so the texts must read 0 even though their counters
            // are hidden.
            if (!c.goldAndMoney) return;
            s.SetInt("PlayerGolds", 12);
            s.SetInt("PlayerGoldsUnlock", 1);
            s.SetInt("PlayerMoney", 340);
            s.SetInt("PlayerMoneyUnlock", 1);
        });
        g.Click("MainMenu/Body/Play");
        g.Settle();
        Menus::InGame& hud = g.Hud();
        EXPECT_EQ(Counters(hud), c.firstShow);
        EXPECT_EQ(hud._goldCurrency->GetText(), c.goldAndMoney ? "12" : "0");
        EXPECT_EQ(hud._moneyCurrency->GetText(), c.goldAndMoney ? "340" : "0");

        g.Save().SetPlayerCurrency(CurrencyType::NUGGET, 1); // the first nugget picked up
        EXPECT_EQ(hud._nuggetCurrency->GetText(), "1");
        EXPECT_EQ(Counters(hud), c.afterNugget);

        g.State().ChangeState(GameState::MENU);
        g.Settle();
        // The return to MENU leaves the HUD shown beneath the main menu. It has to be hidden by
        // hand, or the next Play would not show it anew and the counters would not be decided
        // again.
        g.Menu("InGame").Hide();
        g.Settle();
        g.Click("MainMenu/Body/Play");
        g.Settle();
        EXPECT_EQ(Counters(hud), c.secondShow);
    }
}

TEST(InGame, AFullDirtGaugePunchesEveryTimeAndPointsTheTutorialToTheSieve) {
    GameScene g;
    g.Click("MainMenu/Body/Play");
    g.Settle();
    Menus::InGame& hud = g.Hud();
    TweenSystem& tweens = TweenSystem::Of(g.w.world());
    SceneObject& punched = *hud._dirtImg.Get();
    const Vector3 rest = punched.GetTransform().LocalScale();
    // Puts the tutorial at step 1, the step from which a full gauge moves it on to 2.
    g.Tuto().SetMoveRiverPos(); // what the player does when play starts
    ASSERT_TRUE(g.Tuto().IsOpenAt(1));

    hud.SetDirtGauge(true);
    // The gauge takes a percentage: 50 fills half the image, and below full there is neither a
    // punch nor a tutorial step.
    hud.UpdateDirtGauge(50);
    EXPECT_FLOAT_EQ(hud._dirtImage->FillAmount(), 0.5f);
    EXPECT_EQ(tweens.TweensOf(punched).size(), 0u);
    EXPECT_EQ(g.Tuto().tutoStep, 1);

    hud.UpdateDirtGauge(100);
    EXPECT_FLOAT_EQ(hud._dirtImage->FillAmount(), 1.0f);
    ASSERT_EQ(tweens.TweensOf(punched).size(), 1u);
    EXPECT_EQ(g.Tuto().tutoStep, 2);
    EXPECT_TRUE(g.Tuto()._sieveArrow->ActiveSelf());
    g.w.Step(20);
    EXPECT_NE(punched.GetTransform().LocalScale(), rest);

    // Comes 20 frames into the first punch, with the scale off its rest value. A single tween must
    // remain, and 61 frames later the scale must equal the rest scale exactly, which a punch based
    // on the current scale would miss.
    hud.UpdateDirtGauge(100); // punches again from the rest scale
    EXPECT_EQ(tweens.TweensOf(punched).size(), 1u);
    EXPECT_EQ(g.Tuto().tutoStep, 2);
    g.w.Step(61);
    EXPECT_EQ(punched.GetTransform().LocalScale(), rest);
}

TEST(InGame, ExitPanelsReachTheirStationOnlyWhileItExistsAndCloseOnTheReturnToTheMenu) {
    GameScene g;
    g.Click("MainMenu/Body/Play");
    g.Settle();
    Menus::InGame& hud = g.Hud();
    auto* sieve = g.Create("Sieve")->AddComponent<FakeSieve>();
    g.Game().SetSieveGame(sieve);
    hud.SetSievingMiniGameExitButton(true, 7);
    EXPECT_TRUE(hud._sievingMenu->ActiveSelf());
    EXPECT_EQ(hud._nuggetText->GetText(), "7");
    g.Click("InGame/Body/SievingPanel/Collect");
    EXPECT_EQ(sieve->exits, 1);
    EXPECT_FALSE(hud._sievingMenu->ActiveSelf());

    // The melting panel pressed with no melting station: it only hides.
    hud.SetMeltingMiniGameExitButton(true);
    g.Click("InGame/Body/MeltingPanel/Collect");
    EXPECT_FALSE(hud._meltingMenu->ActiveSelf());

    // A restart in the middle of a run: both panels close and the station is forgotten.
    hud.SetSievingMiniGameExitButton(true, 3);
    hud.SetMeltingMiniGameExitButton(true);
    g.Game().CompleteLevel(false);
    EXPECT_FALSE(hud._sievingMenu->ActiveSelf());
    EXPECT_FALSE(hud._meltingMenu->ActiveSelf());
    EXPECT_FALSE(hud._sieveMiniGame);
    // The count stays at 1 because the HUD no longer holds the station. The fake was created in
    // the game scene and not in a location, so it can still be read after the restart.
    hud.ExitSievingMiniGame();
    EXPECT_EQ(sieve->exits, 1);
}
