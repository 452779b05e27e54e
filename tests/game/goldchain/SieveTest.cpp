/*
 * Checks a sieving run from start to reward through a test rig: a player in the zone releases with
 * river dirt or a stacked pan, dragging washes the load, and the exit throws the nuggets.
 * SieveField builds the station, enters play and then loads the player, so a test goes on with
 * rig.Release(), drags and a call to ExitSieveMiniGame(). The reward is settled when the run
 * starts, waits on the station and is paid out at the exit. Other tests draw from the deck
 * directly, without a run.
 */
#include "tests/game/goldchain/GoldRig.h"
#include "tests/support/CapturedLog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <set>

using namespace Engine;
using namespace GoldTesting;
using Engine::Testing::CapturedLog;

namespace {

// The rig with a sieving station, in play, and the player carrying `dirt` with the plate at `plate`.
struct SieveField {
    GoldRig rig;
    // The default deck holds three cards, so a buffer of 3 in the tests means that no card was
    // drawn and 2 that one is gone. Dirt and plate are set after play has begun.
    SieveField(float dirt, float plate, std::vector<int> deck = {3, 4, 5}) {
        rig.MakeSieveStation(std::move(deck));
        rig.Play();
        rig.player->Dirt().setDirtValue(dirt);
        rig.player->Dirt().setDirtPlate(plate);
    }
    SceneObject& SieveObject() { return rig.sieve->Owner(); }
    // A finished run shows itself as one Success pulse, so counting pulses tells whether a run
    // ended and whether it ended twice.
    int Finishes() { return rig.Pulses(HapticType::Success); }
};

} // namespace

// A full load of 100 scales by 1, so the cards 3, 4 and 5 plus 2 highlighted nuggets give 5, 6 and
// 7. A multiset leaves the order of the draws open.
TEST(Sieve, TheDeckGivesEveryCardOncePerPassRaisedByTheHighlightedNuggetsAndScaledByTheLoad) {
    SieveField f(100, 0);
    f.rig.player->highlightNugget = 2;
    std::multiset<int> pass;
    for (int i = 0; i < 3; ++i)
        pass.insert(f.rig.station->nbNugget());
    EXPECT_EQ(pass, (std::multiset<int>{5, 6, 7}));
    // The pass is used up but not refilled yet; the refill waits for the next draw, which then
    // leaves 2 of 3 cards.
    EXPECT_TRUE(f.rig.station->_nuggetListBuffer.empty());
    const int fourth = f.rig.station->nbNugget();
    EXPECT_TRUE(fourth >= 5 && fourth <= 7);
    EXPECT_EQ(f.rig.station->_nuggetListBuffer.size(), 2u) << "the fourth run starts a new pass";
}

TEST(Sieve, TheRewardIsTheWholePartOfTheScaledCardAndAtLeastOne) {
    struct Case {
        float dirt;
        int card, highlighted, reward;
    };
    // The reward is (card + highlighted) * dirt / 100, cut to a whole number: 4 at 40 gives 1.6,
    // so 1; 3 at 10 gives 0.3, lifted to 1; 10 at 70 must reach 7 with no rounding loss; (4 + 2)
    // at 50 gives 3, so highlighted nuggets are added before scaling.
    for (const Case& c : {Case{40, 4, 0, 1}, Case{10, 3, 0, 1}, Case{70, 10, 0, 7}, Case{50, 4, 2, 3}}) {
        SCOPED_TRACE(c.dirt);
        SieveField g(c.dirt, 100 - c.dirt, {c.card});
        g.rig.player->highlightNugget = c.highlighted;
        EXPECT_EQ(g.rig.station->nbNugget(), c.reward);
    }
}

TEST(Sieve, ARunEndsAfterTheDraggedDistanceWashesTheLoadOrTheProgressPasses100AndOnlyOnce) {
    struct Case {
        const char* name;
        float dirt;
        float dirtLeftAtFinish;
    };
    // Plate 30, washing 10 a unit: 70 units of progress to go either way.
    for (const Case& c : {Case{"a load of 70 is washed away", 70, 0},
                          Case{"a load of 90 ends at 100 with dirt left", 90, 19}}) {
        SCOPED_TRACE(c.name);
        SieveField f(c.dirt, 30);
        f.rig.Release();
        ASSERT_TRUE(f.rig.player->miniGame);
        ASSERT_TRUE(f.SieveObject().ActiveSelf());
        // The run takes the plate as its starting progress and the dirt as the load still to wash;
        // each unit dragged adds 10 to the first and takes 10 from the second.
        EXPECT_EQ(f.rig.sieve->_removeDirtValue, 30);
        EXPECT_EQ(f.rig.sieve->_changeDirtValue, c.dirt);
        f.rig.PressAndDrag(f.SieveObject(), 6.9f, 0.3f);
        EXPECT_EQ(f.Finishes(), 0) << "6.9 units: not yet";
        EXPECT_NEAR(f.rig.sieve->_removeDirtValue, 99, 0.05f);
        // This makes 7.1 units, worth 71. Progress would be 101 and is held at 100; a load of 70
        // would be -1 and is held at 0, while a load of 90 keeps 90 - 71 = 19, not 20, since the
        // overshoot still counts.
        f.rig.DragOn(f.rig.last, 0.2f, 0.2f, f.rig.PixelsPerUnit(Sieve::kDragHeight));
        EXPECT_EQ(f.Finishes(), 1) << "7.1 units: done";
        EXPECT_EQ(f.rig.sieve->_removeDirtValue, 100);
        EXPECT_NEAR(f.rig.sieve->_changeDirtValue, c.dirtLeftAtFinish, 0.05f);
        EXPECT_NEAR(f.rig.dirt[0]->GetTransform().LocalScale().x, c.dirtLeftAtFinish / 100, 1e-3f);
        f.rig.DragOn(f.rig.last, 3, 0.5f, f.rig.PixelsPerUnit(Sieve::kDragHeight));
        EXPECT_EQ(f.Finishes(), 1) << "further dragging reports nothing";
        EXPECT_EQ(f.rig.sieve->_removeDirtValue, 100);
        EXPECT_GE(f.rig.sieve->_changeDirtValue, 0);
    }
}

TEST(Sieve, TheDraggedSieveFollowsTheFingerClampedAndKnocksItsContentAboutThenGoesBackOnRelease) {
    SieveField f(100, 0, {4});
    f.rig.sieve->_xMaxPos = {GoldRig::kStage - 1, GoldRig::kStage + 1}; // the station's local x
    f.rig.sieve->_movePushForce = 2;
    f.rig.Release();
    ASSERT_EQ(f.rig.sieve->GoldNuggets().size(), 4u);
    for (auto& n : f.rig.sieve->GoldNuggets())
        EXPECT_NEAR(n->GetTransform().Position().y, Sieve::kDragHeight + Sieve::kNuggetHeight, 1e-4f);
    // 0.6 is within the limit of 1 to each side, so the sieve stays under the finger; the later
    // drag of 2 would reach 2.6 and stops at 1.
    f.rig.PressAndDrag(f.SieveObject(), 0.6f, 0.3f);
    const Vector3 at = f.SieveObject().GetTransform().Position();
    EXPECT_NEAR(at.x, GoldRig::kStage + 0.6f, 0.01f);
    EXPECT_NEAR(at.y, Sieve::kDragHeight, 1e-4f);
    f.rig.w.Step(); // the impulses act in the next physics step
    EXPECT_GT(f.rig.dirt[0]->Velocity().x, 0.1f);
    f.rig.DragOn(f.rig.last, 2, 0.5f, f.rig.PixelsPerUnit(Sieve::kDragHeight));
    EXPECT_NEAR(f.SieveObject().GetTransform().LocalPosition().x, GoldRig::kStage + 1, 1e-4f)
        << "clamped to the limit";
    f.rig.w.TouchUp();
    f.rig.w.Step(2);
    EXPECT_NEAR(f.SieveObject().GetTransform().Position().x, GoldRig::kStage, 1e-4f) << "back at rest";
}

TEST(Sieve, AMoveOfNothingPushesNothingRatherThanNaN) {
    // A zero vector has no direction, and dividing it by its length would give NaN, so zero comes
    // back. (3, 0, 4) has length 5 and is brought to 1.
    EXPECT_EQ(Normalised(Vector3(0)), Vector3(0));
    EXPECT_NEAR(glm::length(Normalised(Vector3(3, 0, 4))), 1, 1e-6f);
    SieveField f(100, 0);
    f.rig.Release();
    f.rig.PressAndDrag(f.SieveObject(), 0.3f, 0.3f);
    // The same point twice, as a platform that reports drags without movement would send it.
    PointerContact same{0, f.rig.last, f.rig.last, {0, 0}, {}};
    f.rig.sieve->OnPointerDrag(same);
    f.rig.sieve->OnPointerDrag(same);
    // A NaN push would show in the bodies once a physics step has used it, in velocity and then
    // position.
    f.rig.w.Step();
    for (RigidBody* d : f.rig.dirt)
        EXPECT_FALSE(std::isnan(d->Velocity().x) || std::isnan(d->GetTransform().Position().x));
}

TEST(Sieve, APanYieldsFiveWithoutACardAndTheExitRestoresThePanPoseWhilePansRemain) {
    // With 3 pans one is used and 2 remain, so the exit leaves the animator's inWater on; with 1
    // pan none remains and it is off.
    for (int pans : {3, 1}) {
        SCOPED_TRACE(pans);
        SieveField f(0, 100);
        f.rig.save->SetPlayerCurrency(CurrencyType::DIRT, pans);
        f.rig.player->Stacks().AddPlayerStack(CurrencyType::DIRT, pans);
        f.rig.Release();
        ASSERT_TRUE(f.rig.player->miniGame);
        EXPECT_EQ(f.rig.Stored(CurrencyType::DIRT), pans - 1);
        EXPECT_EQ(f.rig.player->Stacks().panStackCount(), pans - 1);
        EXPECT_EQ(f.rig.station->_currentGoldNugget, SieveMiniGame::kPanReward);
        EXPECT_EQ(f.rig.station->_nuggetListBuffer.size(), 3u) << "no card drawn";
        f.rig.station->ExitSieveMiniGame();
        EXPECT_FALSE(f.rig.player->miniGame);
        EXPECT_EQ(f.rig.player->Stacks().panStackCount(), pans - 1);
        EXPECT_EQ(f.rig.anim->GetBool("inWater"), pans > 1);
    }
}

TEST(Sieve, AStackedPanWhoseDirtTheStoreNoLongerHoldsIsNotUsedAndTheStoreNeverGoesBelowZero) {
    // A convert zone took the stored dirt and left the pan on the stack.
    SieveField f(0, 100);
    // Only the stack gets a pan; the stored count stays 0, and it is the stored count that decides
    // whether there is a pan to sieve.
    f.rig.player->Stacks().AddPlayerStack(CurrencyType::DIRT, 1);
    f.rig.Release();
    EXPECT_FALSE(f.rig.player->miniGame) << "no load: nothing to sieve";
    EXPECT_EQ(f.rig.Stored(CurrencyType::DIRT), 0);
    EXPECT_TRUE(f.rig.station->playerHisHere);

    // With a river load beside the stale pan the run sieves the load.
    f.rig.player->Dirt().setDirtValue(100);
    f.rig.player->Dirt().setDirtPlate(0);
    f.rig.player->ReleaseButton();
    EXPECT_TRUE(f.rig.player->miniGame);
    EXPECT_EQ(f.rig.Stored(CurrencyType::DIRT), 0);
    EXPECT_EQ(f.rig.station->_nuggetListBuffer.size(), 2u) << "a card was drawn for the river load";
}

TEST(Sieve, AReleaseOutsideTheZoneOrWithoutALoadDoesNothingAndAnExitWithoutARunNeither) {
    SieveField f(0, 100);
    f.rig.Release();
    EXPECT_FALSE(f.rig.player->miniGame);
    EXPECT_TRUE(f.rig.station->playerHisHere) << "still in the zone";
    f.rig.station->ExitSieveMiniGame();
    EXPECT_EQ(f.rig.station->Drops().InFlight(), 0);
    f.rig.player->Dirt().setDirtValue(50);
    // The steps let the zone notice that the player has left. With a load of 50 on the plate, the
    // zone is what keeps the release from starting a run.
    f.rig.player->GetTransform().SetPosition({0, 0, 8});
    f.rig.w.Step(2);
    EXPECT_FALSE(f.rig.station->playerHisHere);
    f.rig.player->ReleaseButton();
    EXPECT_FALSE(f.rig.player->miniGame);
}

TEST(Sieve, TheExitThrowsTheRewardToSpotsAroundTheSpawnAndGivesThePlayerBackItsGame) {
    SieveField f(100, 0, {20});
    f.rig.station->_xPlacementLimit = {1, 2};
    f.rig.station->_zPlacementLimit = {0.5f, 1};
    // The reward is 20 + 1 = 21, fixed at the release; the exit then clears the highlight along
    // with the load.
    f.rig.player->highlightNugget = 1;
    f.rig.Release();
    EXPECT_EQ(f.rig.station->_currentGoldNugget, 21);
    f.rig.station->ExitSieveMiniGame();
    EXPECT_EQ(f.rig.station->Drops().InFlight(), 21);
    EXPECT_FALSE(f.rig.player->miniGame);
    EXPECT_EQ(f.rig.player->highlightNugget, 0);
    EXPECT_EQ(f.rig.player->Dirt().dirtValue(), 0);
    EXPECT_EQ(f.rig.player->Dirt().dirtPlate(), 100);
    EXPECT_FALSE(f.SieveObject().ActiveSelf());
    f.rig.w.Advance(1.05);
    const auto pieces = f.rig.w->FindAll<Ressource>();
    ASSERT_EQ(pieces.size(), 21u);
    std::set<std::pair<bool, bool>> signs;
    for (Ressource* r : pieces) {
        const Vector3 d = r->GetTransform().Position() - Vector3(GoldRig::kStage, 0, 0);
        EXPECT_NEAR(d.y, 0, 1e-3f);
        // The limits bound the distance from the spawn on each axis, not the coordinate: x may lie
        // in 1 to 2 or in -2 to -1, which leaves a gap around the spawn.
        EXPECT_TRUE(std::abs(d.x) >= 1 - 1e-3f && std::abs(d.x) <= 2 + 1e-3f) << d.x;
        EXPECT_TRUE(std::abs(d.z) >= 0.5f - 1e-3f && std::abs(d.z) <= 1 + 1e-3f) << d.z;
        EXPECT_GT(r->currentSpeed, 0) << "released for pickup where it landed";
        signs.insert({d.x > 0, d.z > 0});
    }
    // 21 pieces are enough to expect one in each of the four quadrants; a shared sign for x and z
    // would fill only two.
    EXPECT_EQ(signs.size(), 4u) << "the two signs are drawn independently";
}

TEST(Sieve, AStationWithoutWhatARunNeedsSaysWhatAndWhereAndStartsNoRun) {
    struct Case {
        const char* what;
        // Applied after the station is built and before play, so the station starts with the
        // setting already broken.
        std::function<void(GoldRig&)> spoil;
        const char* error;
    };
    const Case cases[] = {
        {"no sieve object", [](GoldRig& r) { r.station->_sieveTransform.Reset(); },
         "SievingStation: _sieveTransform is not set; the station starts no run"},
        {"no sieve", [](GoldRig& r) { r.station->_minigame.Reset(); },
         "SievingStation: _minigame is not set; the station starts no run"},
        {"no reward", [](GoldRig& r) { r.station->_nuggetTemplate = nullptr; },
         "SievingStation: SieveMiniGame._nuggetTemplate: is missing; the station starts no run"},
        {"a washing that never ends", [](GoldRig& r) { r.sieve->_sieveSpeedMultiplicator = 0; },
         "SievingStation/Sieve: Sieve._sieveSpeedMultiplicator: must be above 0, not 0; the station starts no run"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CapturedLog log;
        GoldRig rig;
        rig.MakeSieveStation();
        c.spoil(rig);
        rig.Play();
        rig.player->Dirt().setDirtValue(100);
        rig.player->Dirt().setDirtPlate(0);
        rig.Release();
        EXPECT_FALSE(rig.player->miniGame) << "the player is not trapped in a run that cannot end";
        EXPECT_EQ(rig.player->Dirt().dirtValue(), 100) << "the load is kept";
        EXPECT_TRUE(log.Has(LogType::Error, c.error));
    }
}

// The pan a run takes is owed back until the run's exit, and each nugget thrown is owed until taken:
// a station that goes mid-run, or with its nuggets in the air or on the ground, loses nothing.
TEST(Sieve, APanAndTheNuggetsOfARunThatNeverReachesThePlayerComeBack) {
    {
        // Plate 100 and no dirt make the run use a pan: 2 stored become 1 stored and 1 owed, and
        // the owed one is paid back when the station is destroyed.
        SieveField f(0, 100);
        f.rig.save->SetPlayerCurrency(CurrencyType::DIRT, 2);
        f.rig.player->Stacks().AddPlayerStack(CurrencyType::DIRT, 2);
        f.rig.Release();
        ASSERT_TRUE(f.rig.player->miniGame);
        EXPECT_EQ(f.rig.Stored(CurrencyType::DIRT), 1);
        EXPECT_EQ(f.rig.save->GetOwed(CurrencyType::DIRT), 1) << "the pan in the sieve";
        f.rig.w->Destroy(&f.rig.station->Owner()); // the location ends mid-run
        f.rig.w.Step();
        EXPECT_EQ(f.rig.Stored(CurrencyType::DIRT), 2);
        EXPECT_EQ(f.rig.save->GetOwed(CurrencyType::DIRT), 0);
    }
    // The exit: the pan became the nuggets, owed while they fly and while they lie.
    for (double flown : {0.5, 2.0}) {
        // At 0.5 seconds the nuggets are still in the air, at 2 they lie on the ground; both must
        // end in the same count.
        SCOPED_TRACE(flown);
        SieveField f(0, 100);
        f.rig.station->_xPlacementLimit = f.rig.station->_zPlacementLimit = {5, 6}; // out of reach
        f.rig.save->SetPlayerCurrency(CurrencyType::DIRT, 1);
        f.rig.player->Stacks().AddPlayerStack(CurrencyType::DIRT, 1);
        f.rig.Release();
        f.rig.station->ExitSieveMiniGame();
        EXPECT_EQ(f.rig.save->GetOwed(CurrencyType::DIRT), 0);
        EXPECT_EQ(f.rig.save->GetOwed(CurrencyType::NUGGET), SieveMiniGame::kPanReward);
        f.rig.w.Advance(flown);
        EXPECT_EQ(f.rig.Stored(CurrencyType::NUGGET), 0);
        f.rig.w->Destroy(&f.rig.station->Owner());
        // The pieces are destroyed along with the station, so the payout cannot come from a pickup
        // and has to come from what is owed.
        for (Ressource* r : f.rig.w->FindAll<Ressource>())
            f.rig.w->Destroy(&r->Owner()); // the location's ground goes with it
        f.rig.w.Step();
        EXPECT_EQ(f.rig.Stored(CurrencyType::NUGGET), SieveMiniGame::kPanReward);
        EXPECT_EQ(f.rig.save->GetOwed(CurrencyType::NUGGET), 0);
    }
}

// Sums in the deck are worked out wide and held at the int limit, never wrapped to a negative reward.
TEST(Sieve, ARewardFromCountsAtTheIntLimitSaturates) {
    // The sum of the card and the highlighted nuggets is twice the int limit; in 32 bits it would
    // wrap to -2.
    SieveField f(100, 0, {std::numeric_limits<int>::max()});
    f.rig.player->highlightNugget = std::numeric_limits<int>::max();
    EXPECT_EQ(f.rig.station->nbNugget(), std::numeric_limits<int>::max());
}

// A player in the zone with an empty plate and no pan is told the sieve needs dirt; with a load the
// run starts and the label goes.
TEST(Sieve, AnEmptyPlateSaysTheSieveNeedsDirt) {
    GoldRig rig;
    rig.AddNeedsTemplate();
    rig.MakeSieveStation();
    rig.Play();
    rig.Release();
    EXPECT_FALSE(rig.player->miniGame);
    NeedsLabel* label = NeedsLabel::Of(rig.station->Owner());
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->Owner().ActiveSelf());
    EXPECT_EQ(label->_text->GetText(), "needs dirt");
    // 60 of dirt is load enough to start; the label found above is the same object, now switched
    // off and not destroyed.
    rig.player->Dirt().setDirtValue(60);
    rig.Release();
    ASSERT_TRUE(rig.player->miniGame);
    EXPECT_FALSE(label->Owner().ActiveSelf());
}
