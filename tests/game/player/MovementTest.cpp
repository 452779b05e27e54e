/*
 * Steers the player with simulated fingers and keys, then checks where it walks, how it turns and
 * when it announces a release. Each test builds its own rig and plays it into the GAME state
 * before giving input. The input becomes a direction on the ground relative to the camera, scaled
 * up to 6 units a second, and shows in `_isTouch` and the animator's parameters. OnReleaseButton
 * is counted separately, because the end of a hold and the loss of a touch both stop the player
 * but only the first announces a release.
 */
#include "tests/game/player/PlayerRig.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Engine;
using namespace PlayerTesting;

namespace {

// A finger down in the middle of the screen, then moved by `offset` pixels from there.
void Hold(PlayerRig& rig, Vector2 offset) {
    // The finger gets a frame where it lands before it moves, so the joystick takes that point as
    // its centre and `offset` as the deflection. The rig's handle range is 100 pixels, so 100 is
    // full speed and 50 is half.
    rig.w.TouchDown({270, 500});
    rig.w.Step();
    rig.w.TouchMove(Vector2(270, 500) + offset);
    rig.w.Step();
}

} // namespace

TEST(PlayerMovement, ThePlayerWalksAlongTheCameraHeadingWhateverItsPitch) {
    struct Case {
        const char* name;
        Vector3 cameraEuler;
        Vector2 finger;
        // Worked out from the camera's yaw alone: a turn of 90 degrees takes forward (0, 0, 1) to
        // (1, 0, 0), and right (1, 0, 0) to (0, 0, -1).
        Vector3 heading; // unit direction on the ground
        float speedScale;
    };
    const Case cases[] = {
        {"forward, camera pitched down", {50, 0, 0}, {0, 100}, {0, 0, 1}, 1},
        {"forward, camera turned right", {35, 90, 0}, {0, 100}, {1, 0, 0}, 1},
        {"right, camera turned right", {35, 90, 0}, {100, 0}, {0, 0, -1}, 1},
        {"half forward", {50, 0, 0}, {0, 50}, {0, 0, 1}, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerRig rig;
        rig.camera->GetTransform().SetEulerAngles(c.cameraEuler);
        rig.Play();
        // Without this, settling onto the ground would show up in the check that height does not
        // change.
        rig.w.Step(30); // settle on the ground
        Hold(rig, c.finger);
        // Measured after Hold's two frames, so the start of the walk is not part of the timed
        // second.
        const Vector3 from = rig.Where();
        rig.w.Step(50); // one second
        const Vector3 moved = rig.Where() - from;
        EXPECT_NEAR(moved.y, 0, 1e-3f) << "the camera's pitch never lifts the player";
        // For the half-pushed row: 6 x 0.5 = 3 units in 50 frames of 0.02 s.
        EXPECT_NEAR(glm::length(moved), 6 * c.speedScale, 0.05f);
        // The dot product of two unit vectors; this tolerance allows a deviation of about 0.8
        // degrees.
        EXPECT_NEAR(glm::dot(glm::normalize(moved), c.heading), 1, 1e-4f);
        // The animator gets the joystick's share of full speed, 0.5 for the half push, and not the
        // 3 units a second.
        EXPECT_NEAR(rig.anim->GetFloat("speed"), c.speedScale, 1e-5f);
        EXPECT_TRUE(rig.anim->GetBool("isMoving"));
        EXPECT_TRUE(rig.player->Poses().isMoving);
    }
}

TEST(PlayerMovement, TheCharacterTurnsTowardItsWayAboutAnEighthOfTheAngleAFrame) {
    PlayerRig rig(1.0f / 60.0f);
    rig.Play();
    Hold(rig, {100, 0}); // to the right: a quarter turn from the start
    const Quaternion target = LookRotation(Vector3(1, 0, 0));
    // The angle of the rotation still missing between the player and its target. Hold has already
    // turned the player a little, so the test compares ratios between frames instead of assuming a
    // start at 90 degrees.
    float before = glm::degrees(glm::angle(rig.player->GetTransform().Rotation() * glm::inverse(target)));
    for (int i = 0; i < 5; ++i) {
        rig.w.Step();
        const float after =
            glm::degrees(glm::angle(rig.player->GetTransform().Rotation() * glm::inverse(target)));
        // Each frame takes away 5/60, one twelfth, of what is left: 60 degrees would become 55,
        // then about 50.4. The steps shrink as the player nears its heading.
        EXPECT_NEAR(after / before, 1 - 5.0f / 60.0f, 1e-3f);
        before = after;
    }
}

TEST(PlayerMovement, LiftingTheFingerStopsThePlayerAndAnnouncesTheReleaseOnce) {
    PlayerRig rig;
    rig.Play();
    int releases = 0;
    rig.player->OnReleaseButton.Add([&] { ++releases; });
    Hold(rig, {0, 100});
    rig.w.Step(10);
    rig.w.TouchUp();
    // Several frames after the lift, so a release that repeated every frame would count more than
    // 1.
    rig.w.Step(3);
    EXPECT_EQ(releases, 1);
    EXPECT_FALSE(rig.controller->_isTouch);
    EXPECT_FALSE(rig.anim->GetBool("isMoving"));
    EXPECT_EQ(rig.anim->GetFloat("speed"), 0);
    const Vector3 stopped = rig.Where();
    rig.w.Step(20);
    EXPECT_NEAR(glm::distance(rig.Where(), stopped), 0, 1e-3f);

    // A finger held on a centred joystick steers nothing but counts as a touch.
    rig.w.TouchDown({100, 100});
    rig.w.Step(10);
    EXPECT_TRUE(rig.controller->_isTouch);
    EXPECT_NEAR(glm::distance(rig.Where(), stopped), 0, 1e-3f);
    rig.w.TouchUp();
    rig.w.Step(2);
    // The hold that never moved the player announces its end as well.
    EXPECT_EQ(releases, 2);
}

TEST(PlayerMovement, InputOutsidePlayOrInAMiniGameIsIgnored) {
    PlayerRig rig;
    rig.Play();
    // Leaves GAME again after Play, which also makes the body kinematic. That is why the position
    // below can be compared exactly, while the mini-game half needs a tolerance.
    rig.states->ChangeState(GameState::MENU);
    EXPECT_TRUE(rig.body->IsKinematic());
    Hold(rig, {0, 100});
    rig.w.Step(20);
    EXPECT_EQ(rig.Where(), Vector3(0));
    EXPECT_FALSE(rig.controller->_isTouch);
    // Ends this hold before the state changes, so the second half starts with a new touch.
    rig.w.TouchUp();
    rig.w.Step(2);

    rig.states->ChangeState(GameState::GAME);
    rig.player->miniGame = true;
    Hold(rig, {0, 100});
    rig.w.Step(20);
    EXPECT_FALSE(rig.controller->_isTouch);
    EXPECT_NEAR(glm::length(rig.Where()), 0, 1e-2f);
}

TEST(PlayerMovement, ACameraLookingStraightDownGivesNoHeadingAndNoNaN) {
    PlayerRig rig;
    // Looking straight down, the camera's forward has practically no part along the ground, and
    // normalising a zero vector would divide by zero and give NaN.
    rig.camera->GetTransform().SetEulerAngles({90, 0, 0});
    rig.Play();
    Hold(rig, {0, 100});
    rig.w.Step(20);
    const Vector3 at = rig.Where();
    EXPECT_FALSE(std::isnan(at.x) || std::isnan(at.y) || std::isnan(at.z));
    EXPECT_FALSE(std::isnan(rig.controller->_inputBuffer.x));
}

TEST(PlayerMovement, TheKeysWalkThePlayerAsAHeldFingerDoes) {
    PlayerRig rig;
    rig.Play();
    rig.w.Step(30);
    int releases = 0;
    rig.player->OnReleaseButton.Add([&] { ++releases; });
    rig.w->GetInput().InjectKey("w", true);
    // 52 frames correspond to Hold's two plus the timed second of the first test, hence about 6
    // units; they run along z because the rig's camera has no yaw.
    rig.w.Step(52);
    rig.w->GetInput().InjectKey("w", false);
    rig.w.Step(3);
    EXPECT_NEAR(rig.Where().z, 6, 0.15f);
    EXPECT_NEAR(rig.Where().x, 0, 1e-3f);
    EXPECT_EQ(releases, 1);
}

TEST(PlayerMovement, ASecondFingerOrAKeyHoldDoesNotEndTheSteeringHold) {
    struct Case {
        const char* name;
        // `steer` starts the hold that moves the player and `lift` ends it; the body of the loop
        // adds an unrelated finger 0 in between.
        std::function<void(PlayerRig&)> steer, lift;
    };
    const Case cases[] = {
        // Finger 0 comes first in the touch list, before the steering finger 1.
        {"a second finger lands and lifts while a finger steers",
         [](PlayerRig& rig) {
             rig.w.TouchDown({270, 500}, 1);
             rig.w.Step();
             rig.w.TouchMove({270, 600}, 1);
         },
         [](PlayerRig& rig) { rig.w.TouchUp(1); }},
        {"a finger lands and lifts while a key walks",
         [](PlayerRig& rig) { rig.w->GetInput().InjectKey("w", true); },
         [](PlayerRig& rig) { rig.w->GetInput().InjectKey("w", false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerRig rig;
        rig.Play();
        rig.w.Step(30);
        int releases = 0;
        rig.player->OnReleaseButton.Add([&] { ++releases; });
        c.steer(rig);
        rig.w.Step(10);
        ASSERT_TRUE(rig.controller->_isTouch);
        // Lands and lifts while the steering goes on. Taking any lifted finger for the end of the
        // hold would announce a release here.
        rig.w.TouchDown({100, 900}, 0);
        rig.w.Step(5);
        rig.w.TouchUp(0);
        rig.w.Step(5);
        EXPECT_EQ(releases, 0) << "nobody lifted the steering";
        EXPECT_TRUE(rig.controller->_isTouch);
        c.lift(rig);
        rig.w.Step(3);
        EXPECT_EQ(releases, 1);
        EXPECT_FALSE(rig.controller->_isTouch);
    }
}

TEST(PlayerMovement, ATouchThatGoesUnseenStopsThePlayerWithoutARelease) {
    PlayerRig rig;
    rig.Play();
    rig.w.Step(30);
    int releases = 0;
    rig.player->OnReleaseButton.Add([&] { ++releases; });
    Hold(rig, {0, 100});
    rig.w.Step(10);
    ASSERT_TRUE(rig.controller->_isTouch);
    // Unlike TouchUp, this leaves no lift for the controller to see, so the hold must end without
    // the event.
    rig.w->GetInput().CancelAll(); // the touches are dropped, as on a focus loss
    rig.w.Step(2);
    EXPECT_EQ(releases, 0) << "a lost touch starts no mini-game";
    EXPECT_FALSE(rig.controller->_isTouch);
    EXPECT_FALSE(rig.anim->GetBool("isMoving"));
    const Vector3 stopped = rig.Where();
    rig.w.Step(20);
    EXPECT_NEAR(glm::distance(rig.Where(), stopped), 0, 1e-3f);
}
