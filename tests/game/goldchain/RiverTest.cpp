/*
 * Walks a player through a river and checks its two sources of dirt, the nuggets on the bed and
 * the scoops taken while walking, along with its effect on speed, pose and movement. The river
 * schedules its nuggets on its first frame and they appear on the next, so the tests set its
 * fields before stepping and then step twice. Scooping runs on a timer that advances only while
 * the player walks in the water, which is why Hold and Lift frame the timed parts.
 */
#include "tests/game/goldchain/GoldRig.h"
#include "tests/support/CapturedLog.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Engine;
using namespace GoldTesting;
using Engine::Testing::CapturedLog;

namespace {

// A finger down in the middle of the screen, moved by `offset` pixels: the joystick walks the player.
void Hold(GoldRig& rig, Vector2 offset) {
    // The press gets a frame of its own, so the joystick has a starting point before the finger
    // moves. The finger stays down until Lift, and a positive y walks the player toward +z.
    rig.w.TouchDown({270, 500});
    rig.w.Step();
    rig.w.TouchMove(Vector2(270, 500) + offset);
    rig.w.Step();
}

void Lift(GoldRig& rig) {
    rig.w.TouchUp();
    rig.w.Step(2);
}

// Searches the world anew on each call. The pointers are a snapshot: a nugget picked up or expired
// in a later frame leaves them stale.
std::vector<HighlightNugget*> Nuggets(GoldRig& rig) {
    return rig.w->FindAll<HighlightNugget>();
}

} // namespace

TEST(River, OneFrameAfterItStartsItsPoolLiesOnTheBedWithinItsLimits) {
    GoldRig rig;
    // The bed lies 2.5 below the origin, so at y = 0, and the river is 20 units to the side, where
    // the player does not touch the nuggets.
    River* river = rig.MakeRiver({20, 2.5f, 4}, {4, 2, 4}, 5);
    river->_xlimitNuggetGeneration = 3;
    river->_zlimitNuggetGeneration = 1.5f;
    rig.w.Step(); // first frame: the river schedules its pool
    EXPECT_TRUE(Nuggets(rig).empty()) << "a wait of nothing ends on the next frame";
    rig.w.Step();
    const auto nuggets = Nuggets(rig);
    ASSERT_EQ(nuggets.size(), 5u);
    EXPECT_EQ(river->_nuggetPoolBuffer, 5);
    for (HighlightNugget* n : nuggets) {
        const Vector3 p = n->GetTransform().Position();
        EXPECT_NEAR(p.y, 0, 1e-4f);
        EXPECT_LE(std::abs(p.x - 20), 3 + 1e-4f);
        EXPECT_LE(std::abs(p.z - 4), 1.5f + 1e-4f);
        EXPECT_EQ(n->RiverScript(), river);
    }
}

TEST(River, APickedUpNuggetAddsItsDirtAndReturnsAfterTheSpawnTimerAnExpiredOneOnTheNextFrame) {
    GoldRig rig;
    River* river = rig.MakeRiver({0, 2.5f, 2.5f}, {4, 2, 1}, 1);
    // Limits of 0 leave a single possible spot, (0, 0, 2.5), straight ahead of the player.
    river->_xlimitNuggetGeneration = river->_zlimitNuggetGeneration = 0;
    river->_spawnTimer = 2;
    rig.Play();
    rig.w.Step();
    ASSERT_EQ(Nuggets(rig).size(), 1u);
    Hold(rig, {0, 100}); // forward, over the nugget 2.5 ahead
    // The count of frames is capped, so a pickup that never happens fails the checks below instead
    // of looping forever.
    for (int i = 0; i < 50 && !Nuggets(rig).empty(); ++i)
        rig.w.Step();
    rig.w.Step();
    EXPECT_TRUE(Nuggets(rig).empty());
    // A scoop would have moved dirt from the plate to the gauge. With 10 gained and the plate
    // still at 100, the dirt can only be the nugget's.
    EXPECT_EQ(rig.player->Dirt().dirtValue(), 10);
    EXPECT_EQ(rig.player->Dirt().dirtPlate(), 100) << "a nugget adds to the load, not to the plate";
    EXPECT_EQ(rig.player->highlightNugget, 1);
    EXPECT_EQ(rig.Pulses(HapticType::MediumImpact), 1);
    Lift(rig);
    rig.body->SetKinematic(true); // out of its way
    rig.player->GetTransform().SetPosition({0, 0, 10});
    rig.w.Advance(1.8);
    EXPECT_TRUE(Nuggets(rig).empty()) << "not before the spawn timer";
    rig.w.Advance(0.3);
    ASSERT_EQ(Nuggets(rig).size(), 1u);

    // Expiry: its lifetime drawn from [1, 1].
    const Weak<HighlightNugget> old(Nuggets(rig)[0]);
    old->_removeTimer = {1, 1};
    // Init is called again to start the lifetime over with the range just set. The two waits, 0.98
    // and then 0.1 seconds, fall on either side of its one second.
    old->Init(river);
    rig.w.Advance(0.98);
    ASSERT_EQ(Nuggets(rig).size(), 1u);
    EXPECT_TRUE(old.Exists());
    // The replacement is there within this tenth of a second, although _spawnTimer is 2: an
    // expired nugget does not wait for it.
    rig.w.Advance(0.1);
    EXPECT_FALSE(old.Exists()) << "expired";
    EXPECT_EQ(Nuggets(rig).size(), 1u) << "and replaced";
    EXPECT_EQ(river->_nuggetPoolBuffer, 1);
}

TEST(River, WalkingScoopsTenMeasuresFromAnEmptyPlateToAFullGaugeAndStandingStillPauses) {
    GoldRig rig;
    rig.Play();
    // The river comes with the location, once the game is in play, around the player.
    River* river = rig.MakeRiver({0, 2.5f, 0}, {60, 2, 60});
    // A gain of 10 every half second of walking. The trigger is 60 units wide, so the player stays
    // in the water throughout.
    river->_riverTimer = 0.5f;
    river->_gainValue = 10;
    rig.w.Step(2);
    EXPECT_TRUE(river->_playerEnter);
    EXPECT_EQ(rig.controller->_currentSpeed, rig.controller->_underWaterSpeed);
    EXPECT_TRUE(rig.anim->GetBool("inWater"));
    EXPECT_TRUE(rig.player->Dirt()._plate->ActiveSelf());

    Hold(rig, {0, 100});
    rig.w.Advance(0.45);
    EXPECT_EQ(rig.player->Dirt().dirtValue(), 0) << "the first scoop comes after half a second";
    rig.w.Advance(0.1);
    EXPECT_EQ(rig.player->Dirt().dirtValue(), 10);
    EXPECT_EQ(rig.player->Dirt().dirtPlate(), 90);
    // About 1.55 seconds walked in all, which covers the scoops at 0.5, 1.0 and 1.5 seconds.
    rig.w.Advance(1.0);
    EXPECT_EQ(rig.player->Dirt().dirtValue(), 30) << "one about every half second";
    Lift(rig);
    rig.w.Advance(2);
    EXPECT_EQ(rig.player->Dirt().dirtValue(), 30) << "standing still scoops nothing";
    Hold(rig, {0, -100});
    // Four seconds leave time for eight scoops, but seven take the gauge from 30 to 100. The ten
    // light pulses counted below show that a full gauge gives no further scoop.
    rig.w.Advance(4);
    EXPECT_EQ(rig.player->Dirt().dirtValue(), 100);
    EXPECT_EQ(rig.player->Dirt().dirtPlate(), 0);
    EXPECT_EQ(rig.Pulses(HapticType::LightImpact), 10);

    // A gauge near full: the scoop fills it to 100 and the plate never goes below 0.
    rig.player->Dirt().setDirtValue(95);
    rig.player->Dirt().setDirtPlate(5);
    // Unclamped, this scoop would leave the gauge at 105 and the plate at -5.
    rig.w.Advance(0.55);
    EXPECT_EQ(rig.player->Dirt().dirtValue(), 100);
    EXPECT_EQ(rig.player->Dirt().dirtPlate(), 0);
}

TEST(River, APlayerCarryingAPanGainsNothingThereAndTakesNoRiverPose) {
    GoldRig rig;
    River* river = rig.MakeRiver({0, 2.5f, 1.5f}, {60, 2, 60}, 1);
    // The one nugget lies at z = 1.5, right on the path walked below, so leaving it there is a
    // refusal and not a miss.
    river->_xlimitNuggetGeneration = river->_zlimitNuggetGeneration = 0;
    rig.Play();
    // The pan is put in the store, in the carried stack and in the pose, each by its own call.
    rig.save->SetPlayerCurrency(CurrencyType::DIRT, 1);
    rig.player->Stacks().AddPlayerStack(CurrencyType::DIRT, 1);
    rig.player->Poses().SetPanAnim(false);
    rig.w.Step(2);
    Hold(rig, {0, 100});
    rig.w.Advance(2);
    // The river did register the player, so the zeros that follow come from the pan and not from a
    // missed trigger.
    EXPECT_TRUE(river->_playerEnter);
    EXPECT_EQ(rig.player->Dirt().dirtValue(), 0);
    EXPECT_EQ(rig.player->highlightNugget, 0);
    EXPECT_EQ(Nuggets(rig).size(), 1u) << "walked over, not picked up";
    EXPECT_FALSE(rig.anim->GetBool("inWater"));
    EXPECT_FALSE(rig.player->Dirt()._plate->ActiveSelf());
}

TEST(River, LeavingRestoresTheSpeedAndRestartsTheScoopTimerAndTheCurrentPushesDownstream) {
    GoldRig rig;
    // A strip 2 deep along z, from 1 to 3: walked through in under a second.
    River* river = rig.MakeRiver({0, 2.5f, 2}, {20, 2, 2});
    river->_riverTimer = 0.5f;
    rig.Play();
    Hold(rig, {0, 100});
    // The first loop waits for the player to enter and the second for the player to leave. Each
    // stops after 100 frames, and the assertion after it tells a real crossing from a timeout.
    for (int i = 0; i < 100 && !river->_playerEnter; ++i)
        rig.w.Step();
    ASSERT_TRUE(river->_playerEnter);
    for (int i = 0; i < 100 && river->_playerEnter; ++i)
        rig.w.Step();
    ASSERT_FALSE(river->_playerEnter);
    // Time walked toward the next scoop is dropped on leaving; kept, it would make the first scoop
    // of the next visit come early.
    EXPECT_EQ(river->_timerBuffer, 0);
    EXPECT_EQ(rig.controller->_currentSpeed, rig.controller->_movementSpeed);
    EXPECT_EQ(rig.player->Dirt().dirtValue(), 10) << "one scoop on the way through";
    EXPECT_TRUE(rig.player->Dirt()._plate->ActiveSelf()) << "the player leaves carrying the plate";
    Lift(rig);

    // Back in, standing in the current: it pushes toward -z at the push times the step.
    river->_riverForcePush = 50;
    rig.player->GetTransform().SetPosition({0, 0, 2});
    rig.w.Step(3);
    ASSERT_TRUE(river->_playerEnter);
    // 50 times the step of 0.02 is 1 unit a second toward -z. The rig sets the push to 0, so the
    // current plays no part in the walks above.
    EXPECT_NEAR(rig.body->Velocity().z, -50 * 0.02f, 1e-3f);
    EXPECT_EQ(river->_timerBuffer, 0) << "standing still: the timer does not run";
}

TEST(River, ARiverWithoutANuggetTemplateSaysSoAndStillScoops) {
    CapturedLog log;
    GoldRig rig;
    rig.Play();
    River* river = rig.MakeRiver({0, 2.5f, 0}, {60, 2, 60}, 3);
    // Cleared before the river's first frame, so the river starts without it.
    river->_nuggetTemplate = nullptr;
    river->_riverTimer = 0.5f;
    rig.w.Step(2);
    EXPECT_TRUE(log.Has(LogType::Error, "River: _nuggetTemplate is not set; the river shows no nuggets"));
    EXPECT_TRUE(Nuggets(rig).empty());
    Hold(rig, {0, 100});
    // Just past the half-second timer, enough for one scoop.
    rig.w.Advance(0.6);
    EXPECT_EQ(rig.player->Dirt().dirtValue(), 10);
}

// A large pool is scheduled as one batch, not a routine per nugget (each routine's end costs a search
// of its owner's routines, so a pool of n built that way takes time in n squared); a pool past the
// limit keeps no nuggets.
TEST(River, ItsPoolIsOneBatchAndAPoolPastTheLimitKeepsNone) {
    {
        GoldRig rig;
        River* river = rig.MakeRiver({20, 2.5f, 4}, {4, 2, 4}, 300);
        river->_xlimitNuggetGeneration = 3;
        river->_zlimitNuggetGeneration = 1.5f;
        rig.w.Step();
        // One routine for all 300 nuggets; a routine for each would show 300 names here.
        EXPECT_EQ(rig.w->Routines().Names(river).size(), 1u);
        rig.w.Step();
        EXPECT_EQ(Nuggets(rig).size(), 300u);
        EXPECT_EQ(river->_nuggetPoolBuffer, 300);
        // The nuggets already lying there stay, so the second batch brings the count from 300 to
        // 600.
        river->ResetRiver();
        EXPECT_EQ(rig.w->Routines().Names(river).size(), 1u);
        rig.w.Step(2);
        EXPECT_EQ(Nuggets(rig).size(), 600u) << "a reset adds a pool on top of those alive";
    }
    {
        CapturedLog log;
        GoldRig rig;
        // One above the limit of 1000. The pool is refused whole, not cut down to the limit, so
        // both the nuggets and the buffer stay at 0.
        River* river = rig.MakeRiver({20, 2.5f, 4}, {4, 2, 4}, River::kMostNuggets + 1);
        rig.w.Step(2);
        EXPECT_TRUE(Nuggets(rig).empty());
        EXPECT_EQ(river->_nuggetPoolBuffer, 0);
        EXPECT_TRUE(log.Has(LogType::Error, "River: River._nuggetsPool: must be at most 1000, not 1001; the river "
                                            "keeps no nuggets"));
    }
}
