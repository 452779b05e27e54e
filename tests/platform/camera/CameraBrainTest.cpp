/*
 * Checks which virtual camera the brain follows and how the view travels from one to the next.
 * Each test adds virtual cameras, steps the world, and reads the result from the brain's own
 * transform, the real camera beside it and the active blend. The step that notices a new camera
 * starts the blend at time 0, and later steps move it on by a quarter second each, so the number
 * of steps fixes every expected position.
 */
#include "tests/support/TestWorld.h"

#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/ClearShotCamera.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/runtime/SceneObject.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Engine::Testing;

namespace {

struct BrainFixture : ::testing::Test {
    TestWorld w{0.25f}; // frames of a quarter second keep blend times exact
    CameraBrain* brain = nullptr;
    Camera* camera = nullptr;

    // Brain and camera sit on the same object: the brain moves that object and passes the field of
    // view on to the camera.
    void SetUp() override {
        SceneObject* o = w.Create("Main Camera");
        camera = o->AddComponent<Camera>();
        brain = o->AddComponent<CameraBrain>();
    }
    // Creates a virtual camera on an object of its own. The order of calls matters, since cameras
    // of equal priority are ranked by when they were enabled. A parent puts the camera into a
    // group.
    VirtualCamera* Add(const std::string& name, Vector3 position, float yaw, float fov, int priority,
                       SceneObject* parent = nullptr) {
        SceneObject* o = w.Create(name, parent);
        o->GetTransform().SetPosition(position);
        o->GetTransform().SetEulerAngles({0, yaw, 0});
        auto* v = o->AddComponent<VirtualCamera>();
        v->fieldOfView = fov;
        v->priority = priority;
        return v;
    }
    Vector3 Position() const { return brain->GetTransform().Position(); }
};

} // namespace

TEST_F(BrainFixture, FollowsTheHighestPriorityAndTheLatestAmongEquals) {
    // With a cut the view arrives in the same step as the choice, so position and live camera can
    // be checked together.
    brain->defaultBlend.style = CameraBlendStyle::Cut;
    VirtualCamera* a = Add("A", {1, 0, 0}, 0, 60, 5);
    VirtualCamera* b = Add("B", {2, 0, 0}, 0, 60, 3);
    w.Step();
    EXPECT_EQ(brain->LiveCamera(), a);
    EXPECT_FLOAT_EQ(Position().x, 1);

    b->priority = 5;
    w.Step();
    EXPECT_EQ(brain->LiveCamera(), b) << "a tie goes to the camera enabled last";
    // Switching A off and on makes it the one enabled last, which turns the tie round without
    // touching a priority.
    a->SetEnabled(false);
    a->SetEnabled(true);
    w.Step();
    EXPECT_EQ(brain->LiveCamera(), a);

    a->Owner().SetActive(false);
    w.Step();
    EXPECT_EQ(brain->LiveCamera(), b) << "a camera on an inactive object is not a candidate";

    b->Owner().SetActive(false);
    w.Step();
    EXPECT_EQ(brain->LiveCamera(), nullptr);
    // 2 is the position of B, the last camera that was live.
    EXPECT_FLOAT_EQ(Position().x, 2) << "with no live camera the view stays";
}

TEST_F(BrainFixture, ChildrenOfAGroupAreLeftToTheGroup) {
    brain->defaultBlend.style = CameraBlendStyle::Cut;
    SceneObject* group = w.Create("Group");
    // The group camera's own priority is left at its default, so Far with 100 would probably win
    // if children were compared directly.
    auto* clearShot = group->AddComponent<ClearShotCamera>();
    Add("Near", {0, 0, 1}, 0, 60, 1, group);
    Add("Far", {0, 0, 9}, 0, 60, 100, group);
    w.Step();
    EXPECT_EQ(brain->LiveCamera(), clearShot) << "the child of priority 100 does not compete with its group";
    EXPECT_FLOAT_EQ(Position().z, 9) << "the group shows its best child";
}

TEST_F(BrainFixture, FirstCameraIsACutThenSwitchesBlendWithTheDefaultBlend) {
    VirtualCamera* a = Add("A", {0, 0, 0}, 0, 40, 1);
    w.Step();
    EXPECT_EQ(brain->ActiveBlend(), nullptr) << "nothing to blend from on the first frame";
    EXPECT_FLOAT_EQ(camera->fieldOfView, 40);

    // Style, duration in seconds, and an empty custom curve, which this style does not need.
    brain->defaultBlend = {CameraBlendStyle::EaseInOut, 1.0f, {}};
    VirtualCamera* b = Add("B", {8, 0, 0}, 90, 80, 2);
    w.Step(); // the switch: the blend starts at 0
    ASSERT_NE(brain->ActiveBlend(), nullptr);
    EXPECT_EQ(brain->ActiveBlend()->CameraA(), a);
    EXPECT_EQ(brain->ActiveBlend()->CameraB(), b);
    EXPECT_FLOAT_EQ(brain->ActiveBlend()->Duration(), 1.0f);
    EXPECT_FLOAT_EQ(Position().x, 0);

    // Two quarter-second steps after the switch make 0.5 s of 1 s. The weight there is 0.5, which
    // puts x at 4, the yaw at 45 and the field of view at 60.
    w.Step(2);
    ASSERT_NE(brain->ActiveBlend(), nullptr);
    EXPECT_FLOAT_EQ(brain->ActiveBlend()->TimeInBlend(), 0.5f);
    // Halfway through an ease-in-out blend the view is exactly between the two cameras.
    EXPECT_NEAR(Position().x, 4, 1e-4f);
    EXPECT_NEAR(brain->GetTransform().EulerAngles().y, 45, 1e-2f);
    EXPECT_NEAR(camera->fieldOfView, 60, 1e-4f);

    // At 0.75 s the eased weight is not a plain fraction, so the expected position is taken from
    // the weight function itself.
    w.Step();
    EXPECT_NEAR(Position().x, 8 * BlendWeight(CameraBlendStyle::EaseInOut, 0.75f), 1e-4f);
    // This step reaches the full second, and the view comes straight from B.
    w.Step();
    EXPECT_EQ(brain->ActiveBlend(), nullptr) << "a finished blend is dropped";
    EXPECT_FLOAT_EQ(Position().x, 8);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 80);
}

TEST_F(BrainFixture, AnInterruptedBlendStartsTheNextOneFromTheCurrentView) {
    brain->defaultBlend = {CameraBlendStyle::Linear, 1.0f, {}};
    Add("A", {0, 0, 0}, 0, 60, 1);
    w.Step();
    VirtualCamera* b = Add("B", {8, 0, 0}, 0, 60, 2);
    // The first step only starts the blend; the other two bring it to 0.5 s.
    w.Step(3); // half way: x = 4
    ASSERT_NEAR(Position().x, 4, 1e-4f);
    // C has the same x as the interrupted view, so x must stay at 4 throughout the new blend and
    // any pull from B would show. Only z travels, from 0 to 10.
    Add("C", {4, 0, 10}, 0, 60, 3);
    w.Step();
    ASSERT_NE(brain->ActiveBlend(), nullptr);
    EXPECT_EQ(brain->ActiveBlend()->CameraA(), nullptr) << "the view, not camera B, is the start";
    EXPECT_NEAR(Position().x, 4, 1e-4f);
    EXPECT_NEAR(Position().z, 0, 1e-4f);
    // Had the new blend kept B as a live start, this jump would drag x far away from 4.
    b->GetTransform().SetPosition({100, 0, 0});
    // 0.5 s of 1 s, so z is half of 10.
    w.Step(2);
    EXPECT_NEAR(Position().x, 4, 1e-4f) << "B moving away no longer matters";
    EXPECT_NEAR(Position().z, 5, 1e-4f);
}

TEST_F(BrainFixture, BlendTimesAreWritableAndTheUpdateIsAnnouncedAfterThePose) {
    brain->defaultBlend = {CameraBlendStyle::Linear, 2.0f, {}};
    Add("A", {0, 0, 0}, 0, 60, 1);
    w.Step();
    Add("B", {10, 0, 0}, 0, 60, 2);
    w.Step();
    std::vector<float> seen;
    // Records the position at the moment of the notice. If the notice came before the pose was
    // written, the value would be that of the previous frame.
    brain->OnCameraUpdated().Add([&](CameraBrain& b) { seen.push_back(b.GetTransform().Position().x); });
    // The running blend is changed in place: 0.25 s of a 1 s blend, and the next step adds another
    // 0.25 s, so x is half of 10.
    brain->ActiveBlend()->SetDuration(1.0f);
    brain->ActiveBlend()->SetTimeInBlend(0.25f);
    w.Step(); // 0.5 of 1 s
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NEAR(seen[0], 5, 1e-4f);
    EXPECT_FLOAT_EQ(brain->Output().position.x, seen[0]);
}

TEST_F(BrainFixture, TimeScaleOnlyMattersWhenAskedFor) {
    brain->defaultBlend = {CameraBlendStyle::Linear, 1.0f, {}};
    Add("A", {0, 0, 0}, 0, 60, 1);
    w.Step();
    Add("B", {8, 0, 0}, 0, 60, 2);
    w.Step();
    // Scale 0 stops scaled time, yet the step still adds a full quarter second to the blend.
    w->GetClock().SetTimeScale(0);
    w.Step();
    EXPECT_FLOAT_EQ(brain->ActiveBlend()->TimeInBlend(), 0.25f) << "blends run on the unscaled clock";
    // From here the blend follows the scaled clock, which stands still, so its time stays at 0.25
    // s.
    brain->ignoreTimeScale = false;
    w.Step();
    EXPECT_FLOAT_EQ(brain->ActiveBlend()->TimeInBlend(), 0.25f);
}
