/*
 * Drives a melting station through real touches and checks when it takes nuggets, when it gives
 * gold and when it refuses a run. A run is started by Release, which settles the player in the
 * station's zone and lifts the finger, so the nuggets have to be in the store by then. Dragging
 * the crucible raises _goldBarMeltValue up to 100, where the price moves from the store to what
 * the save owes the player. ExitMeltMiniGame then turns that debt into one thrown bar, which
 * becomes stored gold when the player picks it up or when it is destroyed untaken.
 */
#include "tests/game/goldchain/GoldRig.h"
#include "tests/support/CapturedLog.h"

#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Engine;
using namespace GoldTesting;
using Engine::Testing::CapturedLog;

namespace {

struct MeltField {
    GoldRig rig;
    // The store and the stack the player carries are filled by separate calls and must get the
    // same count, because the tests check the price against both.
    explicit MeltField(int stored, int required = 10) {
        rig.MakeMeltStation(required);
        rig.Play();
        rig.save->SetPlayerCurrency(CurrencyType::NUGGET, stored);
        rig.player->Stacks().AddPlayerStack(CurrencyType::NUGGET, stored);
    }
    SceneObject& Crucible() { return rig.melt->Owner(); }
    // The Success pulse stands for a finish. Counting pulses shows a finish reported twice, which
    // a flag would hide.
    int Finishes() { return rig.Pulses(HapticType::Success); }
};

} // namespace

TEST(Melt, ARunNeedsTheRequiredNuggetsAndTakesThemOnlyAtTheFinish) {
    {
        // One short of the default price of 10. The playerHisHere check below proves the player
        // did reach the zone, so the count is what held the run back.
        MeltField few(9);
        few.rig.Release();
        EXPECT_FALSE(few.rig.player->miniGame);
        EXPECT_TRUE(few.rig.melter->playerHisHere) << "nothing happens; still in the zone";
    }

    MeltField f(12);
    f.rig.Release();
    ASSERT_TRUE(f.rig.player->miniGame);
    EXPECT_TRUE(f.Crucible().ActiveSelf());
    EXPECT_EQ(f.rig.Stored(CurrencyType::NUGGET), 12) << "paid at the finish, not at the start";
    EXPECT_EQ(f.rig.player->Stacks().StackObjects().size(), 12u);
}

TEST(Melt, AtMultiplier2TheMeltFinishesJustPast50UnitsOnceAndPaysThere) {
    MeltField f(12);
    f.rig.Release();
    const std::size_t shown = f.rig.player->Stacks().StackObjects().size();
    // 33 steps of 1.5 units make 49.5, and at 2 points a unit the gauge stands at 99, one point
    // short of the finish. The tolerance on the value allows for the distance going through screen
    // pixels and back.
    f.rig.PressAndDrag(f.Crucible(), 49.5f, 1.5f);
    EXPECT_EQ(f.Finishes(), 0);
    EXPECT_NEAR(f.rig.melt->_goldBarMeltValue, 99, 0.05f);
    EXPECT_EQ(f.rig.Stored(CurrencyType::NUGGET), 12);
    // The finger is still down, so the drag carries on from where it stopped. One more unit would
    // make 101; the gauge is held at exactly 100 and the price of 10 leaves 2 of the 12 nuggets.
    f.rig.DragOn(f.rig.last, 1, 1, f.rig.PixelsPerUnit(Melt::kDragHeight));
    EXPECT_EQ(f.Finishes(), 1);
    EXPECT_EQ(f.rig.melt->_goldBarMeltValue, 100);
    EXPECT_EQ(f.rig.Stored(CurrencyType::NUGGET), 2);
    EXPECT_EQ(f.rig.player->Stacks().StackObjects().size(), shown - 10) << "ten nugget items left the stack";
    // Four more steps, worth 12 points if they still counted.
    f.rig.DragOn(f.rig.last, 6, 1.5f, f.rig.PixelsPerUnit(Melt::kDragHeight));
    EXPECT_EQ(f.Finishes(), 1) << "further dragging reports nothing";
    EXPECT_EQ(f.rig.Stored(CurrencyType::NUGGET), 2) << "and pays nothing more";
    EXPECT_EQ(f.rig.melt->_goldBarMeltValue, 100);
}

TEST(Melt, TheExitThrowsOneBarWhosePickupAddsGoldAndUnlocksIt) {
    MeltField f(10);
    // Small limits keep the bar close to the spawn point, where the player is placed later to pick
    // it up.
    f.rig.melter->_xPlacementLimit = f.rig.melter->_zPlacementLimit = {0.5f, 1};
    f.rig.Release();
    // 51 units are worth 102 points, enough to finish in one drag.
    f.rig.PressAndDrag(f.Crucible(), 51, 3);
    f.rig.w.TouchUp();
    f.rig.w.Step(2);
    EXPECT_NEAR(f.Crucible().GetTransform().Position().x, GoldRig::kStage, 1e-4f) << "back at rest";
    f.rig.player->Dirt().setDirtValue(40); // a load carried in is emptied by the exit
    f.rig.melter->ExitMeltMiniGame();
    EXPECT_FALSE(f.rig.player->miniGame);
    EXPECT_FALSE(f.Crucible().ActiveSelf());
    EXPECT_EQ(f.rig.player->Dirt().dirtValue(), 0);
    EXPECT_EQ(f.rig.melter->Drops().InFlight(), 1);
    // The run ended with the first exit, so a second call must not throw another bar for the same
    // nuggets.
    f.rig.melter->ExitMeltMiniGame();
    EXPECT_EQ(f.rig.melter->Drops().InFlight(), 1) << "an exit with no run under way does nothing";
    EXPECT_FALSE(f.rig.save->GetPlayerUnlockCurrency(CurrencyType::GOLD));
    // The bar lands beside the crucible's spawn; the player walks up to it.
    f.rig.w.Advance(1.1);
    // Kinematic, so that the physics does not move the body while the test places the player by
    // hand at the stage, 30 units from the zone.
    f.rig.body->SetKinematic(true);
    f.rig.player->GetTransform().SetPosition({GoldRig::kStage, 0, 0});
    f.rig.w.Advance(1);
    EXPECT_EQ(f.rig.Stored(CurrencyType::GOLD), 1);
    EXPECT_EQ(f.rig.save->GetOwed(CurrencyType::GOLD), 0) << "taken: stored, no longer owed";
    EXPECT_TRUE(f.rig.save->GetPlayerUnlockCurrency(CurrencyType::GOLD));
}

TEST(Melt, AStationWithoutWhatARunNeedsSaysWhatAndWhereAndTakesNoNuggets) {
    // Each case breaks one field of a station that is otherwise complete. The expected text begins
    // with the path of the object at fault: the station for its own fields, the crucible under it
    // for the melt's multiplier.
    struct Case {
        const char* what;
        std::function<void(GoldRig&)> spoil;
        const char* error;
    };
    const Case cases[] = {
        {"no crucible object", [](GoldRig& r) { r.melter->_meltTransform.Reset(); },
         "MeltingStation: _meltTransform is not set; the station starts no run"},
        {"no crucible", [](GoldRig& r) { r.melter->_melt.Reset(); },
         "MeltingStation: _melt is not set; the station starts no run"},
        {"no reward", [](GoldRig& r) { r.melter->_goldTemplate = nullptr; },
         "MeltingStation: MelteMiniGame._goldTemplate: is missing; the station starts no run"},
        {"a negative price", [](GoldRig& r) { r.melter->_nuggetRequired = -3; },
         "MeltingStation: MelteMiniGame._nuggetRequired: must be 0 or more, not -3; the station starts no run"},
        {"a melt that never ends", [](GoldRig& r) { r.melt->_meltingSpeedMultiplicator = -1; },
         "MeltingStation/Crucible: Melt._meltingSpeedMultiplicator: must be above 0, not -1; the station "
         "starts no run"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The log is made before the rig, to catch messages from its very start, and anew for each
        // case, so that an error from an earlier case cannot satisfy this one.
        CapturedLog log;
        GoldRig rig;
        rig.MakeMeltStation(5);
        // The field is spoiled before Play, so the station comes into play already broken.
        c.spoil(rig);
        rig.Play();
        // More than the price of 5, so a lack of nuggets cannot be what stops the run.
        rig.save->SetPlayerCurrency(CurrencyType::NUGGET, 12);
        rig.Release();
        EXPECT_FALSE(rig.player->miniGame);
        EXPECT_EQ(rig.Stored(CurrencyType::NUGGET), 12);
        EXPECT_TRUE(log.Has(LogType::Error, c.error));
    }
}

// From the finish to the exit the crucible holds the nuggets it took, owed to the player: a station
// that goes first (its location ends, or the game closes) gives them back. The exit turns them into
// the bar, owed until the player takes it, and a bar never taken comes back as gold.
TEST(Melt, TheNuggetsOfAFinishedMeltAreOwedUntilTheBarIsTakenAndComeBackIfItNeverIs) {
    {
        MeltField f(12);
        f.rig.Release();
        f.rig.PressAndDrag(f.Crucible(), 51, 3);
        ASSERT_EQ(f.Finishes(), 1);
        EXPECT_EQ(f.rig.Stored(CurrencyType::NUGGET), 2);
        EXPECT_EQ(f.rig.save->GetOwed(CurrencyType::NUGGET), 10);
        // No exit was called, so the debt is still in nuggets: the 10 owed join the 2 stored. The
        // step lets the removal take effect before the store is read.
        f.rig.w->Destroy(&f.rig.melter->Owner());
        f.rig.w.Step();
        EXPECT_EQ(f.rig.Stored(CurrencyType::NUGGET), 12) << "the location ended before the exit";
        EXPECT_EQ(f.rig.save->GetOwed(CurrencyType::NUGGET), 0);
    }
    MeltField f(10);
    // The bar lands 5 to 6 units from a spawn that is itself 30 units from the player, who
    // therefore cannot pick it up by chance.
    f.rig.melter->_xPlacementLimit = f.rig.melter->_zPlacementLimit = {5, 6};
    f.rig.Release();
    f.rig.PressAndDrag(f.Crucible(), 51, 3);
    f.rig.w.TouchUp();
    f.rig.w.Step(2);
    f.rig.melter->ExitMeltMiniGame();
    // Both debts are checked, since the exit has to swap one for the other: 10 nuggets out, 1 gold
    // in.
    EXPECT_EQ(f.rig.save->GetOwed(CurrencyType::NUGGET), 0);
    EXPECT_EQ(f.rig.save->GetOwed(CurrencyType::GOLD), 1) << "the bar in the air";
    f.rig.w.Advance(2);
    EXPECT_EQ(f.rig.save->GetOwed(CurrencyType::GOLD), 1) << "and on the ground";
    for (Ressource* r : f.rig.w->FindAll<Ressource>())
        f.rig.w->Destroy(&r->Owner());
    f.rig.w.Step();
    EXPECT_EQ(f.rig.Stored(CurrencyType::GOLD), 1);
    EXPECT_EQ(f.rig.save->GetOwed(CurrencyType::GOLD), 0);
}

// A player in the zone without the nuggets a run needs is told how many; with them the run starts
// and the label goes; leaving the zone takes it away too.
TEST(Melt, TooFewNuggetsSayHowManyARunNeeds) {
    // Built by hand instead of with MeltField, because the label's template has to be there before
    // the station comes into play.
    GoldRig rig;
    rig.AddNeedsTemplate();
    rig.MakeMeltStation(5);
    rig.Play();
    rig.save->SetPlayerCurrency(CurrencyType::NUGGET, 3);
    rig.Release();
    NeedsLabel* label = NeedsLabel::Of(rig.melter->Owner());
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->Owner().ActiveSelf());
    // The label gives the whole price of 5, not the 2 still lacking.
    EXPECT_EQ(label->_text->GetText(), "needs 5 nuggets");
    rig.save->SetPlayerCurrency(CurrencyType::NUGGET, 5);
    rig.player->Stacks().AddPlayerStack(CurrencyType::NUGGET, 5);
    // The player has not left the zone, so the station must notice the new nuggets without a fresh
    // entry.
    rig.Release();
    ASSERT_TRUE(rig.player->miniGame);
    EXPECT_FALSE(label->Owner().ActiveSelf());
}
