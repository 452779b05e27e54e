/*
 * Checks the pose each kind of virtual camera computes, or which child it shows, using a small
 * scene built by hand. A test places objects, sets the camera's fields, calls UpdateCameraState
 * with a time step in seconds and compares the returned state with values worked out on paper. The
 * group cameras take their children from the objects created under their own object, so a test
 * adds the group first and then its children through the fixture. No frame of the world is
 * stepped; time passes only through the argument to UpdateCameraState.
 */
#include "tests/support/ExpectNear.h"
#include "tests/support/TestWorld.h"

#include "platform/camera/BlendListCamera.h"
#include "platform/camera/ClearShotCamera.h"
#include "platform/camera/FreeLookCamera.h"
#include "platform/camera/MixingCamera.h"
#include "platform/camera/StateDrivenCamera.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/runtime/SceneObject.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Engine::Testing;

namespace {

struct KindsFixture : ::testing::Test {
    TestWorld w;
    // A null parent makes a camera outside any group. Priority matters only to the clear shot
    // test, so it defaults to 0.
    VirtualCamera* Child(SceneObject* parent, const std::string& name, Vector3 position, int priority = 0) {
        SceneObject* o = w.Create(name, parent);
        o->GetTransform().SetPosition(position);
        auto* v = o->AddComponent<VirtualCamera>();
        v->priority = priority;
        return v;
    }
};

} // namespace

TEST_F(KindsFixture, PlainCameraFollowsAtAnOffsetAndLooksAtItsTarget) {
    SceneObject* player = w.Create("Player");
    player->GetTransform().SetPosition({3, 0, 3});
    SceneObject* station = w.Create("Station");
    station->GetTransform().SetPosition({3, 0, 13});
    auto* cam = Child(nullptr, "GameCamera", {0, 0, 0});
    cam->follow = player;
    cam->followOffset = {0, 5, -5};
    cam->lookAt = station;
    const CameraState& s = cam->UpdateCameraState(0);
    // The offset is added to the target's position: (3, 0, 3) + (0, 5, -5) = (3, 5, -2). From
    // there the station at (3, 0, 13) lies along (0, -5, 15), the direction the next check
    // normalizes.
    ExpectNear(s.position, {3, 5, -2});
    ExpectNear(s.rotation * Vector3(0, 0, 1), glm::normalize(Vector3(0, -5, 15)));
    SCOPED_TRACE("its object goes where it looks from");
    ExpectNear(cam->GetTransform().Position(), s.position);
    player->GetTransform().SetPosition({4, 0, 3});
    // No update runs after the player moves, so WorldPosition has to work from the target's
    // present position and not from the last state.
    ExpectNear(cam->WorldPosition(), {4, 5, -2});
}

TEST_F(KindsFixture, FreeLookOrbitsItsTarget) {
    SceneObject* target = w.Create("Target");
    target->GetTransform().SetPosition({1, 0, 1});
    auto* look = w.Create("FreeLook")->AddComponent<FreeLookCamera>();
    look->follow = target;
    look->radius = 4;
    look->height = 3;
    // At the start the orbit is behind the target on z: (1, 0, 1) plus height 3 and minus radius 4
    // gives (1, 3, -3).
    ExpectNear(look->UpdateCameraState(0).position, {1, 3, -3});
    look->orbitSpeed = 90;
    const CameraState& s = look->UpdateCameraState(1.0f);
    SCOPED_TRACE("a quarter turn around the vertical");
    // 90 degrees per second for one second carries the camera from the -z side to the -x side: x =
    // 1 - 4 = -3, z = 1. The view direction is target minus camera, (4, -3, 0).
    ExpectNear(s.position, {-3, 3, 1});
    ExpectNear(s.rotation * Vector3(0, 0, 1), glm::normalize(Vector3(4, -3, 0)));
}

TEST_F(KindsFixture, ClearShotShowsTheLiveChildOfHighestPriority) {
    SceneObject* group = w.Create("Group");
    auto* clearShot = group->AddComponent<ClearShotCamera>();
    auto* low = Child(group, "Low", {1, 0, 0}, 1);
    auto* high = Child(group, "High", {2, 0, 0}, 5);
    EXPECT_EQ(clearShot->LiveChild(), high);
    EXPECT_FLOAT_EQ(clearShot->UpdateCameraState(0).position.x, 2);
    // The two ways of dropping out are tried in turn: an inactive object here, a disabled
    // component for the other child below.
    high->Owner().SetActive(false);
    EXPECT_EQ(clearShot->LiveChild(), low);
    low->SetEnabled(false);
    EXPECT_EQ(clearShot->LiveChild(), nullptr);
    EXPECT_FLOAT_EQ(clearShot->UpdateCameraState(0).position.x, 0) << "no child: its own pose";
}

TEST_F(KindsFixture, MixingIsTheWeightedMeanOfItsChildren) {
    SceneObject* group = w.Create("Group");
    auto* mix = group->AddComponent<MixingCamera>();
    auto* a = Child(group, "A", {0, 0, 0});
    auto* b = Child(group, "B", {8, 0, 0});
    a->fieldOfView = 40;
    b->fieldOfView = 80;
    b->GetTransform().SetEulerAngles({0, 90, 0});
    mix->SetWeight(0, 3);
    mix->SetWeight(1, 1);
    const CameraState& s = mix->UpdateCameraState(0);
    // Weights 3 and 1 are divided by their sum: x = (3 * 0 + 1 * 8) / 4 = 2, and the field of view
    // is (3 * 40 + 80) / 4 = 50.
    EXPECT_FLOAT_EQ(s.position.x, 2);
    EXPECT_FLOAT_EQ(s.fieldOfView, 50);
    const float yaw = glm::degrees(glm::angle(s.rotation));
    EXPECT_GT(yaw, 0);
    EXPECT_LT(yaw, 45) << "turned towards B by its share";
    // Plain normalizing would divide -2 * 8 by -2 and land on B at x = 8; the expected 0 shows
    // that such weights are not used.
    mix->weights = {0, -2};
    EXPECT_FLOAT_EQ(mix->UpdateCameraState(0).position.x, 0) << "no positive weight: its own pose";
}

TEST_F(KindsFixture, StateDrivenPicksTheChildOfTheCurrentState) {
    SceneObject* group = w.Create("Group");
    auto* driven = group->AddComponent<StateDrivenCamera>();
    auto* idle = Child(group, "Idle", {1, 0, 0});
    auto* run = Child(group, "Run", {2, 0, 0});
    driven->instructions = {{"Idle", idle}, {"Run", run}};
    driven->SetState("Run");
    EXPECT_EQ(driven->LiveChild(), run);
    // Run was showing just before, so this also proves that an unknown state does not keep the
    // last child.
    driven->SetState("Dig");
    EXPECT_EQ(driven->LiveChild(), idle) << "an unknown state shows the first child";
}

TEST_F(KindsFixture, BlendListHoldsEachCameraInTurn) {
    SceneObject* group = w.Create("Group");
    auto* list = group->AddComponent<BlendListCamera>();
    auto* first = Child(group, "First", {1, 0, 0});
    auto* second = Child(group, "Second", {2, 0, 0});
    list->instructions = {{first, 1.0f}, {second, 2.0f}};
    struct Step {
        float dt;
        VirtualCameraBase* expected;
    };
    // The clock reads 0.5, 1.1, 2.6 and 7.6 s after these steps. First holds until 1 s; second is
    // last in the list and stays on beyond its 2 s while loop is off.
    const Step steps[] = {{0.5f, first}, {0.6f, second}, {1.5f, second}, {5.0f, second}};
    for (const Step& s : steps) {
        list->UpdateCameraState(s.dt);
        EXPECT_EQ(list->LiveChild(), s.expected) << "at " << list->ElapsedTime() << " s";
    }
    list->loop = true;
    // Restarts the clock. Had it run on from 7.6 s it would reach 11.1 s, which is 2.1 s into a 3
    // s round and shows second; from zero, 3.5 s is 0.5 s into the next round and shows first.
    list->OnBecameLive();
    list->UpdateCameraState(3.5f);
    EXPECT_EQ(list->LiveChild(), first) << "looping starts over after 3 s";
}
