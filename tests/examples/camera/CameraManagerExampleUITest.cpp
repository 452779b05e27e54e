/*
 * Presses each button of the camera example panel and checks the effect on the camera manager and
 * the brain. The test is one continuous sequence: each press starts from the camera and blend left
 * by the one before, so neither the order of presses nor the steps between them can change freely.
 */
#include "tests/toolkit/camera/CameraRig.h"

#include "examples/camera/CameraManagerExampleUI.h"
#include "platform/ui/Button.h"

using namespace CameraTesting;
using CM::Example::CameraManagerExampleUI;

namespace {

struct ExamplePanel : CameraRig {
    CameraManagerExampleUI* panel = nullptr;
    // The fixture owns the transition and the shake; the panel gets plain pointers to them.
    std::unique_ptr<CM::Transition> override_ =
        CM::Transition::Create(2.0f, Engine::CameraBlendStyle::Linear);
    std::unique_ptr<CM::Shake> shake = CM::Shake::Create(
        CM::Shake::SmoothTypes::EaseOut, CM::Shake::NoiseTypes::Sin, {0.2f, 0, 0}, {}, 5, 2.0f);
    // Needs panel to be set, since the button is created as a child of the panel's object. The
    // slot must be filled before the first step, when the panel wires it.
    Engine::Button* Button(const std::string& name, Engine::Weak<Engine::Button>& slot) {
        auto* b = w.Create(name, &panel->Owner())->AddComponent<Engine::Button>();
        slot = b;
        return b;
    }
};

} // namespace

TEST_F(ExamplePanel, EachButtonDrivesTheCameraLayer) {
    CM::ManagedVirtualCamera* first = AddCamera("First", {0, 0, 0});
    CM::ManagedVirtualCamera* second = AddCamera("Second", {0, 0, 4});
    CM::ManagedVirtualCamera* sphere = AddCamera("Sphere", {0, 0, 10});
    panel = w.Create("Panel")->AddComponent<CameraManagerExampleUI>();
    panel->managedCamera = first;
    panel->transitionOverride = override_.get();
    panel->shake = shake.get();
    Engine::Button* toManaged = Button("Managed", panel->transitionManagerCameraButton);
    Engine::Button* byIndex = Button("ByIndex", panel->transitionByIndexButton);
    Engine::Button* byId = Button("ById", panel->transitionByIdButton);
    Engine::Button* skip = Button("Skip", panel->skipTransitionButton);
    Engine::Button* shakeIt = Button("Shake", panel->shakeButton);
    w.Step(); // the panel wires its buttons on its first frame

    EXPECT_FLOAT_EQ(panel->curve.Evaluate(0.25f), 0.25f) << "the curve starts as the straight line";
    toManaged->Press();
    EXPECT_EQ(manager->CurrentManagedCamera(), first);
    w.Step();

    // No index is set here, so the panel's default must pick the second camera added.
    byIndex->Press();
    EXPECT_EQ(manager->CurrentManagedCamera(), second);
    // Both values come from the override transition, which the press has copied onto the brain's
    // default blend.
    EXPECT_FLOAT_EQ(brain->defaultBlend.time, 2.0f);
    EXPECT_EQ(brain->defaultBlend.style, Engine::CameraBlendStyle::Linear);
    w.Step(3);
    skip->Press();
    ASSERT_NE(brain->ActiveBlend(), nullptr);
    EXPECT_FLOAT_EQ(brain->ActiveBlend()->Duration(), 0.1f);
    // Skipping shortens the blend to 0.1 s without restarting it: 0.025 is a quarter of the way
    // in.
    EXPECT_FLOAT_EQ(brain->ActiveBlend()->TimeInBlend(), 0.025f);

    // Measured before the press and from the current view, which is still inside a blend and so
    // not at the second camera. A distance of 10 would give a 2 s transition.
    const float travel = glm::distance(ViewPosition(), sphere->GetTransform().Position());
    byId->Press();
    EXPECT_EQ(manager->CurrentManagedCamera(), sphere);
    EXPECT_FLOAT_EQ(manager->CurrentTransition()->Duration(), travel / 5)
        << "the view's way at 5 units per second";

    shakeIt->Press();
    ASSERT_EQ(CM::CameraManager::Shakes().size(), 1u);
    EXPECT_FLOAT_EQ(CM::CameraManager::Shakes().front()->duration, 2.0f);
    EXPECT_TRUE(errors.empty());
}
