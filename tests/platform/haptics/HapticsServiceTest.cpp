/*
 * Checks that haptic pulses are recorded, and that they also rumble a controller when the service
 * runs in device mode. The first test plays pulses between frames and reads them back from memory
 * and from the file in the data directory. The second attaches a virtual SDL controller whose
 * rumble callback stores the strengths it receives in a global list, then repeats without a
 * controller.
 */
#include "tests/support/RunPlacer.h"
#include "tests/support/TestWorld.h"

#include "platform/haptics/HapticsService.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

using namespace Engine;
using namespace Engine::Testing;

TEST(Haptics, EveryPulseIsRecordedWithItsFrameInMemoryAndInTheDataDirectory) {
    TestWorld w;
    HapticsService& haptics = HapticsService::Of(w.world());
    EXPECT_EQ(&HapticsService::Of(w.world()), &haptics);
    EXPECT_EQ(haptics.Status(), "recording only (headless)");
    w.Step(3);
    // Three frames have run, so the pulse is stamped frame 3 at 3/60 = 0.05 s. The two pulses
    // after the next step share frame 4 and 0.066667 s, and keep the order they were played in.
    haptics.Play(HapticType::LightImpact);
    w.Step();
    haptics.Play(HapticType::Success);
    haptics.Play(HapticType::LightImpact);

    ASSERT_EQ(haptics.Record().size(), 3u);
    EXPECT_EQ(haptics.Record()[0].frame, 3);
    EXPECT_EQ(haptics.Record()[1].type, HapticType::Success);
    EXPECT_EQ(haptics.Record()[1].frame, 4);
    EXPECT_EQ(haptics.Count(HapticType::LightImpact), 2);
    EXPECT_EQ(haptics.Count(HapticType::HeavyImpact), 0);
    EXPECT_EQ(ReadFile(w.dataDir() / HapticsService::kFileName),
              "{\"t\":0.050000,\"frame\":3,\"type\":\"LightImpact\"}\n"
              "{\"t\":0.066667,\"frame\":4,\"type\":\"Success\"}\n"
              "{\"t\":0.066667,\"frame\":4,\"type\":\"LightImpact\"}\n");
}

namespace {
std::vector<Uint16> g_rumbles;
// SDL takes a plain function pointer here, hence the global list. Returning 0 reports success to
// SDL.
int RecordRumble(void*, Uint16 low, Uint16 /*high*/) {
    g_rumbles.push_back(low);
    return 0;
}
} // namespace

TEST(Haptics, WithADeviceAPulseRumblesTheFirstControllerThatCan) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    SDL_VirtualJoystickDesc pad;
    SDL_zero(pad);
    pad.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    pad.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    pad.naxes = 6;
    pad.nbuttons = 15;
    pad.name = "Test pad";
    pad.Rumble = &RecordRumble;
    const int index = SDL_JoystickAttachVirtualEx(&pad);
    ASSERT_GE(index, 0) << SDL_GetError();
    g_rumbles.clear();
    {
        // The inner scope ends the world, and the service with it, before the pad is detached and
        // the SDL subsystem is shut down.
        TestWorld w;
        auto& haptics = w->AddSystem<HapticsService>(w.world(), HapticsService::Mode::Device);
        EXPECT_EQ(haptics.Status(), "rumble on Test pad");
        haptics.Play(HapticType::LightImpact);
        haptics.Play(HapticType::HeavyImpact);
        EXPECT_EQ(haptics.Record().size(), 2u);
        ASSERT_EQ(g_rumbles.size(), 2u);
        EXPECT_LT(g_rumbles[0], g_rumbles[1]); // a heavy impact is stronger
    }
    SDL_JoystickDetachVirtual(index);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);

    // No controller: recorded all the same.
    TestWorld w;
    auto& haptics = w->AddSystem<HapticsService>(w.world(), HapticsService::Mode::Device);
    EXPECT_FALSE(haptics.HasDevice());
    haptics.Play(HapticType::MediumImpact);
    EXPECT_EQ(haptics.Count(HapticType::MediumImpact), 1);
}
