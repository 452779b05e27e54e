/*
 * Follows one blend between two cameras frame by frame and checks the view itself: position, field
 * of view and rotation. The first transition only puts the menu camera in view; the second is
 * measured from its start until its callback, then the view is compared with the game camera.
 */
#include "tests/toolkit/camera/CameraRig.h"

using namespace CameraTesting;
using Engine::Vector3;

namespace {
using BlendRun = CameraRig;
}

// Two managed cameras, one taking over from the other over the manager's default transition
// (1 s, ease-in-out), as the game does on every state change.
TEST_F(BlendRun, TheViewBlendsFromOneManagedCameraToTheOtherOverTheDefaultTransition) {
    // Thirty such frames make 0.5 s, so one frame falls on the middle of the blend within the
    // tolerance used below.
    w.frameTime = 1.0f / 60.0f;
    CM::ManagedVirtualCamera* menu = AddCamera("MainCamera", {0, 10, -10});
    CM::ManagedVirtualCamera* game = AddCamera("GameCamera", {6, 4, -2});
    menu->GetTransform().SetEulerAngles({45, 0, 0});
    game->GetTransform().SetEulerAngles({20, 30, 0});
    game->VirtualCamera()->fieldOfView = 40;

    manager->GetManagedCamera("MainCamera")->Transition();
    w.Step();
    EXPECT_EQ(ViewPosition(), menu->GetTransform().Position()) << "the first camera is a cut";
    EXPECT_FLOAT_EQ(camera->fieldOfView, 60);

    int callbacks = 0;
    double endedAt = 0;
    manager->GetManagedCamera("GameCamera")->Transition([&] {
        ++callbacks;
        endedAt = w->GetClock().UnscaledTime();
    });
    const double start = w->GetClock().UnscaledTime();
    const Vector3 from = menu->GetTransform().Position(), to = game->GetTransform().Position();

    float lastShare = 0;
    bool sawMiddle = false;
    // The time limit of twice the blend ends the loop if the callback doesn't come.
    while (callbacks == 0 && w->GetClock().UnscaledTime() < start + 2) {
        w.Step();
        // Projects the view onto the line between the cameras: 0 at the menu camera, 1 at the game
        // camera. The middle (3, 7, -6) gives 68 / 136 = 0.5.
        const float share = glm::dot(ViewPosition() - from, to - from) / glm::dot(to - from, to - from);
        EXPECT_GE(share, lastShare - 1e-5f) << "the view only moves forward";
        lastShare = share;
        if (const Engine::CameraBlend* blend = brain->ActiveBlend();
            blend && std::abs(blend->TimeInBlend() - 0.5f) < 1e-4f) {
            sawMiddle = true;
            const Vector3 middle = (from + to) * 0.5f;
            EXPECT_NEAR(glm::distance(ViewPosition(), middle), 0, 1e-3f)
                << "halfway in time is halfway in space";
            EXPECT_NEAR(camera->fieldOfView, 50, 1e-3f);
        }
    }
    // Without this, a run in which no frame met the middle would pass with its checks skipped.
    EXPECT_TRUE(sawMiddle);
    EXPECT_EQ(callbacks, 1);
    EXPECT_NEAR(endedAt - start, 1.0, 1.0 / 60 + 1e-6)
        << "the callback comes when the default transition ends";
    w.Step(2);
    EXPECT_NEAR(glm::distance(ViewPosition(), to), 0, 1e-4f);
    EXPECT_NEAR(camera->fieldOfView, 40, 1e-4f);
    // The rotation left over between view and camera, as one angle that is zero when they agree.
    EXPECT_LT(glm::angle(rig->GetTransform().Rotation() * glm::inverse(game->GetTransform().Rotation())),
              1e-3f);
    EXPECT_EQ(brain->LiveCamera(), game->VirtualCamera());
}
