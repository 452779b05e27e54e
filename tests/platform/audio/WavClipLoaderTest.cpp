/*
 * Checks the way from a WAV file on disk to a clip in memory, first through the loader function
 * alone and then through the resource store. The fixture header writes valid files with known
 * integers, and plain text stands in for broken ones. All files go into the test world's own data
 * directory, under assets/audio, where the store later finds them by name.
 */
#include "tests/platform/audio/WavFixture.h"
#include "tests/support/TestWorld.h"

#include "platform/audio/WavClipLoader.h"
#include "platform/base/Log.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace Engine;
using namespace Engine::Testing;

namespace {

// One file to write and the clip it should give. 16-bit values are scaled by 32768, so 16384
// becomes 0.5; 8-bit values are centred on 128, so 192 is (192 - 128) / 128 = 0.5 and 0 is -1.
struct WavCase {
    const char* name;
    int rate, channels, bits;
    std::vector<int> stored;
    std::vector<float> expected; // as floats, interleaved
};

class WavClipLoaderTest : public ::testing::Test {
protected:
    TestWorld w;
    std::filesystem::path Dir() const { return w.dataDir() / "assets" / "audio"; }
};

} // namespace

TEST_F(WavClipLoaderTest, ConvertsEverySampleFormatToFloatsKeepingRateAndChannels) {
    const std::vector<WavCase> cases = {
        {"mono16", 22050, 1, 16, {0, 16384, -16384, 32767}, {0.0f, 0.5f, -0.5f, 1.0f}},
        {"stereo16", 8000, 2, 16, {8192, -8192, 0, 16384}, {0.25f, -0.25f, 0.0f, 0.5f}},
        {"mono8", 11025, 1, 8, {128, 192, 64, 0}, {0.0f, 0.5f, -0.5f, -1.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = Dir() / (std::string(c.name) + ".wav");
        WriteWav(path, c.rate, c.channels, c.bits, c.stored);
        AudioClip clip;
        std::string error;
        ASSERT_TRUE(LoadWavClip(path, clip, error)) << error;
        EXPECT_EQ(clip.frequency, c.rate);
        EXPECT_EQ(clip.channels, c.channels);
        // Asserted because the loop below indexes the samples by the expected count.
        ASSERT_EQ(clip.samples.size(), c.expected.size());
        // The tolerance lets 32767 / 32768 pass as 1.
        for (std::size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_NEAR(clip.samples[i], c.expected[i], 1e-3f) << i;
        // Length counts frames, not samples: the four stereo values are two frames, which at 8000
        // Hz last 0.00025 s.
        const float frames = static_cast<float>(c.stored.size() / static_cast<std::size_t>(c.channels));
        EXPECT_FLOAT_EQ(clip.length, frames / static_cast<float>(c.rate));
    }
}

TEST_F(WavClipLoaderTest, AFileThatIsNotAWavIsAnErrorNamingIt) {
    const auto path = Dir() / "broken.wav";
    // Opening an ofstream does not create missing directories, so the folder has to exist before
    // the text is written.
    std::filesystem::create_directories(Dir());
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the load.
    std::ofstream(path) << "not a sound";
    AudioClip clip;
    std::string error;
    EXPECT_FALSE(LoadWavClip(path, clip, error));
    EXPECT_NE(error.find("broken.wav"), std::string::npos) << error;
    EXPECT_NE(error.find("not a readable WAV file"), std::string::npos) << error;
}

TEST_F(WavClipLoaderTest, TheResourceStoreLoadsClipsUnderTheAudioPrefix) {
    // The store is rooted at assets, so "audio/beep" stands for assets/audio/beep.wav; the name
    // carries no extension.
    ResourceStore store(w.dataDir() / "assets");
    AddWavClipLoader(store);
    // 800 mono samples at 8000 Hz last 0.1 s.
    WriteWav(Dir() / "beep.wav", 8000, 1, 16, std::vector<int>(800, 1000));
    std::filesystem::create_directories(Dir());
    std::ofstream(Dir() / "bad.wav") << "garbage";

    auto* clip = store.Load<AudioClip>("audio/beep");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Name(), "audio/beep");
    EXPECT_FLOAT_EQ(clip->length, 0.1f);
    EXPECT_EQ(store.Load<AudioClip>("audio/beep"), clip) << "loaded once";

    EXPECT_EQ(store.LoadAsset("beep"), nullptr) << "only names under audio/ are clips";
    EXPECT_EQ(store.LoadAsset("audio/missing"), nullptr);

    std::vector<std::string> errors;
    // Listening starts after the lookups above, so the single error counted below can only come
    // from the unreadable file. The listener refers to the local vector and is removed before that
    // goes out of scope.
    auto id = Debug::OnMessage().Add([&](const std::string& m, const std::string&, LogType t) {
        if (t == LogType::Error) errors.push_back(m);
    });
    std::string error;
    // The failure is reported twice, through the error string for the caller and in the log.
    EXPECT_EQ(store.LoadAsset("audio/bad", &error), nullptr);
    Debug::OnMessage().Remove(id);
    EXPECT_NE(error.find("bad.wav"), std::string::npos) << error;
    EXPECT_EQ(errors.size(), 1u) << "a clip file that exists but cannot be read is logged";
}
