/*
 * Checks that playback time advances, and a clip comes to its end, even when no sound can be
 * heard. Each case starts an output system in a fresh world, either silent by choice or on SDL's
 * dummy driver, and then steps the world while one source plays. The driver variable has to be set
 * before the output is created, and it is removed again at the end.
 */
#include "tests/support/TestWorld.h"

#include "platform/audio/AudioOutput.h"
#include "platform/runtime/SceneObject.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace Engine;
using namespace Engine::Testing;

TEST(AudioOutput, WithoutADeviceSourcesStillKeepTime) {
    struct Case {
        const char* name;
        AudioOutput::Mode mode;
        const char* status;
    };
    // SDL's dummy driver stands in for a machine with no sound hardware.
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::vector<Case> cases = {
        {"headless", AudioOutput::Mode::Silent, "silent (headless)"},
        {"dummy driver", AudioOutput::Mode::Device, "silent (SDL's dummy audio driver)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld w(0.1f);
        auto& output = w->AddSystem<AudioOutput>(w.world(), c.mode);
        EXPECT_FALSE(output.HasDevice());
        EXPECT_EQ(output.Status(), c.status);

        AudioClip clip;
        // Only a length is set and no samples are filled in, so the timing rests on the length.
        clip.length = 1.0f;
        auto* source = w.Create("s")->AddComponent<AudioSource>();
        source->clip = &clip;
        source->Play();
        // Steps are 0.1 s: five reach 0.5 s, and six more make 1.1 s, past the 1 s clip.
        w.Step(5);
        EXPECT_TRUE(source->IsPlaying());
        EXPECT_NEAR(source->Time(), 0.5f, 1e-4f);
        w.Step(6);
        EXPECT_FALSE(source->IsPlaying()) << "the clip ended";
    }
    ::unsetenv("SDL_AUDIODRIVER");
}
