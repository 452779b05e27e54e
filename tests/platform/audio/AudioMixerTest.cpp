/*
 * Checks the samples the mixer produces for playing sources, frame by frame. Clips are ramps whose
 * values give away the read position, so an expected list such as 0.04, 0.05 says which frames
 * were heard. One mixer serves all Mix calls of a test and keeps each source's place between them,
 * so the order and size of the blocks matter. Sources are changed between blocks, and the next
 * block must show the effect.
 */
#include "tests/support/TestWorld.h"

#include "platform/audio/AudioMixer.h"
#include "platform/runtime/SceneObject.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Engine::Testing;

namespace {

// A mono clip whose sample k is k / 100 (at the mixer's own rate, so one clip frame is one output
// frame at pitch 1): the mix shows where each voice reads.
std::unique_ptr<AudioClip> Ramp(int frames, int channels = 1) {
    auto clip = std::make_unique<AudioClip>();
    clip->frequency = 100;
    clip->channels = channels;
    // Samples are interleaved frame by frame, with every channel after the first negated: frame 3
    // of a stereo ramp is 0.03, -0.03. The sign tells left from right in the mix.
    for (int k = 0; k < frames; ++k)
        for (int c = 0; c < channels; ++c)
            clip->samples.push_back((c == 0 ? 1.0f : -1.0f) * k / 100.0f);
    // The length is in seconds and has to agree with the samples: 10 frames at 100 Hz are 0.1 s.
    clip->length = frames / 100.0f;
    return clip;
}

class AudioMixerTest : public ::testing::Test {
protected:
    TestWorld w;
    // Runs at the same 100 Hz as the clips, so a clip at pitch 1 needs no resampling.
    AudioMixer mixer{100};
    std::unique_ptr<AudioClip> clip = Ramp(10);

    AudioSource* Source() {
        auto* s = w.Create("source")->AddComponent<AudioSource>();
        s->clip = clip.get();
        return s;
    }
    // The left channel of the next `frames` frames.
    std::vector<float> Left(const std::vector<AudioSource*>& sources, int frames) {
        // The mixer writes stereo, two floats per frame, so the left channel is at the even
        // positions.
        std::vector<float> out(static_cast<std::size_t>(frames) * 2);
        mixer.Mix(sources, out.data(), frames);
        std::vector<float> left;
        for (int i = 0; i < frames; ++i)
            left.push_back(out[2 * static_cast<std::size_t>(i)]);
        return left;
    }
};

void ExpectNear(const std::vector<float>& got, const std::vector<float>& want, const std::string& what = {}) {
    // The size is asserted first because the loop indexes got by the length of want. A failed
    // assert leaves only this helper; the calling test goes on.
    ASSERT_EQ(got.size(), want.size()) << what;
    for (std::size_t i = 0; i < want.size(); ++i)
        EXPECT_NEAR(got[i], want[i], 1e-5f) << what << ", frame " << i;
}

} // namespace

TEST_F(AudioMixerTest, VolumeAndPitchShapeWhatIsRead) {
    struct Case {
        const char* name;
        float volume, pitch;
        std::vector<float> want;
    };
    // At pitch 0.5 the reads fall on frames 0, 0.5, 1 and 1.5, and a read between two frames
    // blends them: halfway from 0.00 to 0.01 is 0.005.
    const std::vector<Case> cases = {
        {"plain", 1.0f, 1.0f, {0.00f, 0.01f, 0.02f, 0.03f}},
        {"half volume", 0.5f, 1.0f, {0.000f, 0.005f, 0.010f, 0.015f}},
        {"volume above 1 is 1", 3.0f, 1.0f, {0.00f, 0.01f, 0.02f, 0.03f}},
        {"double pitch", 1.0f, 2.0f, {0.00f, 0.02f, 0.04f, 0.06f}},
        {"half pitch interpolates", 1.0f, 0.5f, {0.000f, 0.005f, 0.010f, 0.015f}},
        {"negative pitch plays forward as the clock does", 1.0f, -1.0f, {0.00f, 0.01f, 0.02f, 0.03f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AudioSource* s = Source();
        s->volume = c.volume;
        s->pitch = c.pitch;
        s->Play();
        ExpectNear(Left({s}, 4), c.want);
        // Every row gets a source of its own, removed before the next one starts.
        w->Destroy(&s->Owner());
        w.Step();
    }
}

TEST_F(AudioMixerTest, LoopWrapsAndAClipThatEndsFallsSilent) {
    AudioSource* s = Source();
    s->Play();
    // Takes frames 0 to 7 of the ten, so the next block of four crosses the end: frames 8 and 9,
    // then silence, or frames 0 and 1 when looping.
    Left({s}, 8);
    ExpectNear(Left({s}, 4), {0.08f, 0.09f, 0.0f, 0.0f});

    s->loop = true;
    s->Play();
    Left({s}, 8);
    ExpectNear(Left({s}, 4), {0.08f, 0.09f, 0.0f, 0.01f});
}

TEST_F(AudioMixerTest, MutePauseStopAndRestart) {
    AudioSource* s = Source();
    s->Play();
    ExpectNear(Left({s}, 2), {0.00f, 0.01f});

    s->mute = true;
    // Frames 2 and 3 pass unheard here, which is why the next audible block starts at 4.
    ExpectNear(Left({s}, 2), {0.0f, 0.0f});
    s->mute = false;
    ExpectNear(Left({s}, 2), {0.04f, 0.05f}, "a muted source keeps moving");

    s->Pause();
    // Unlike muting, pausing holds the position: the voice is still counted, and playback resumes
    // at frame 6.
    ExpectNear(Left({s}, 2), {0.0f, 0.0f});
    EXPECT_EQ(mixer.VoiceCount(), 1u);
    s->UnPause();
    ExpectNear(Left({s}, 2), {0.06f, 0.07f}, "a paused source keeps its place");

    s->Play();
    ExpectNear(Left({s}, 2), {0.00f, 0.01f}, "Play starts over");
    // 0.05 s at 100 Hz is frame 5.
    s->SetTime(0.05f);
    ExpectNear(Left({s}, 1), {0.05f}, "a jump is followed");

    s->Stop();
    // The voice count is read after a mix that has seen the stopped source.
    ExpectNear(Left({s}, 1), {0.0f});
    EXPECT_EQ(mixer.VoiceCount(), 0u);
}

TEST_F(AudioMixerTest, SourcesAddUpPerChannelAndTheMixIsClamped) {
    auto stereo = Ramp(10, 2);
    AudioSource* a = Source();
    AudioSource* b = Source();
    b->clip = stereo.get();
    a->Play();
    b->Play();
    std::vector<float> out(6);
    mixer.Mix({a, b}, out.data(), 3);
    // Frame 1 on the left is 0.01 + 0.01 = 0.02; on the right 0.01 - 0.01 cancels to 0.
    ExpectNear(out, {0.0f, 0.0f, 0.02f, 0.0f, 0.04f, 0.0f}); // mono to both sides; stereo left +, right -

    auto loud = std::make_unique<AudioClip>();
    loud->frequency = 100;
    loud->samples = {0.8f, 0.8f};
    loud->length = 0.02f;
    a->clip = b->clip = loud.get();
    a->Play();
    b->Play();
    // Two sources at 0.8 would add up to 1.6, which is limited to 1.
    mixer.Mix({a, b}, out.data(), 1);
    EXPECT_FLOAT_EQ(out[0], 1.0f);
}
