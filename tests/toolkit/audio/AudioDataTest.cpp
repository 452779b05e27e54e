/*
 * Checks how AudioData builds its ID, picks clips in each shuffle mode and refuses data files with
 * nothing to play. Most tests build a multi-clip asset with Multi, call one picker repeatedly
 * through Walk and compare the resulting string of clip names. One test goes through AudioObject
 * to see that playing follows the same choice, and the last loads JSON assets from a temporary
 * folder through a ResourceStore.
 */
#include "tests/platform/audio/WavFixture.h"
#include "tests/support/TempAssets.h"
#include "tests/toolkit/audio/AudioTestSupport.h"

#include "platform/audio/WavClipLoader.h"
#include "platform/scene/SceneReadContext.h"

#include "platform/base/Random.h"

#include <gtest/gtest.h>

#include <set>

using namespace AudioTesting;

namespace {

class AudioDataTest : public ::testing::Test, public AudioWorld {
protected:
    Audio::AudioData* Multi(Audio::AudioData::ShuffleModes mode, int clips) {
        auto* data = Data("Shots");
        data->multi = true;
        data->shuffleMode = mode;
        // One-letter names, A, B, C and so on, let a whole walk be read as a string with one
        // character per pick.
        for (int i = 0; i < clips; ++i)
            data->audioClips.push_back(Clip(std::string(1, static_cast<char>('A' + i))));
        // Enabling comes after the list is filled, because it is what prepares the asset's picking
        // state from the clips.
        data->OnEnable();
        return data;
    }
    // The names of `n` clips that `pick` returns in turn.
    template <typename Pick> static std::string Walk(int n, Pick pick) {
        // A null pick is written as "-", so an empty list shows up in the comparison instead of
        // crashing the test.
        std::string out;
        for (int i = 0; i < n; ++i) {
            auto* clip = pick();
            out += clip ? clip->Name() : "-";
        }
        return out;
    }
};

} // namespace

// Blanks are replaced one for one, not merged or trimmed: the two blanks inside " Big  Laser "
// give two underscores, and the outer ones give one each.
TEST_F(AudioDataTest, IdReplacesEveryBlank) {
    EXPECT_EQ(Data("Music 1")->ID(), "Music_1");
    EXPECT_EQ(Data(" Big  Laser ")->ID(), "_Big__Laser_");
    EXPECT_EQ(Data("AudioDemo/Music 2")->ID(), "Music_2") << "resource folders are not part of the ID";
}

TEST_F(AudioDataTest, OrderWalksTheListAndStartsOverWhenEnabled) {
    auto* data = Multi(Audio::AudioData::ShuffleModes::Order, 3);
    // Five picks from three clips wrap once and stop after B, so the next would be C. The walk
    // after OnEnable starting at A therefore proves a restart and not a continuation.
    EXPECT_EQ(Walk(5, [&] { return data->GetAudioClipInOrder(); }), "ABCAB");
    data->OnEnable();
    EXPECT_EQ(Walk(2, [&] { return data->GetAudioClipInOrder(); }), "AB");
}

TEST_F(AudioDataTest, RandomPicksEveryClipOfTheList) {
    // A fixed seed makes the walk repeatable. With 60 even picks from three clips, missing one of
    // them would be extremely unlikely anyway.
    Engine::Random::InitState(7);
    auto* data = Multi(Audio::AudioData::ShuffleModes::Random, 3);
    const std::string walk = Walk(60, [&] { return data->GetRandomAudioClip(); });
    EXPECT_EQ(std::set<char>(walk.begin(), walk.end()), (std::set<char>{'A', 'B', 'C'}));
}

// With two clips the rule forces strict alternation, whichever comes first. With three there is a
// real choice at each pick, so the test also asks that all of them turn up. Several seeds vary the
// starting clip and the order.
TEST_F(AudioDataTest, RandomWithoutRepetitionsNeverRepeatsAClip) {
    for (std::int64_t seed : {1, 2, 3}) {
        SCOPED_TRACE(seed);
        Engine::Random::InitState(seed);
        auto* two = Multi(Audio::AudioData::ShuffleModes::RandomWithoutRepetitions, 2);
        const std::string alternating = Walk(10, [&] { return two->GetRandomAudioClipWithoutRepetition(); });
        for (std::size_t i = 1; i < alternating.size(); ++i)
            EXPECT_NE(alternating[i], alternating[i - 1]) << alternating;

        auto* three = Multi(Audio::AudioData::ShuffleModes::RandomWithoutRepetitions, 3);
        const std::string walk = Walk(60, [&] { return three->GetRandomAudioClipWithoutRepetition(); });
        for (std::size_t i = 1; i < walk.size(); ++i)
            EXPECT_NE(walk[i], walk[i - 1]) << walk;
        EXPECT_EQ(std::set<char>(walk.begin(), walk.end()).size(), 3u);
    }
}

// The ban on repeats gives way when there is only one clip, since nothing else could be returned.
// With no clips each picker must return null.
TEST_F(AudioDataTest, ShortListsDoNotBreakThePickers) {
    auto* one = Multi(Audio::AudioData::ShuffleModes::RandomWithoutRepetitions, 1);
    EXPECT_EQ(Walk(3, [&] { return one->GetRandomAudioClipWithoutRepetition(); }), "AAA")
        << "a single clip comes back every time";

    auto* none = Multi(Audio::AudioData::ShuffleModes::Order, 0);
    EXPECT_EQ(Walk(1, [&] { return none->GetAudioClipInOrder(); }), "-");
    EXPECT_EQ(Walk(1, [&] { return none->GetRandomAudioClip(); }), "-");
    EXPECT_EQ(Walk(1, [&] { return none->GetRandomAudioClipWithoutRepetition(); }), "-");
}

TEST_F(AudioDataTest, AnAudioObjectPicksByTheShuffleModeAndReportsAnEmptyList) {
    auto* data = Multi(Audio::AudioData::ShuffleModes::Order, 2);
    // A decoy: if Play used the single clip, its name would appear in `played`.
    data->audioClip = Clip("Single");
    auto* object = w.Create("Speaker")->AddComponent<Audio::AudioObject>();
    std::string played;
    // Three plays of a two-clip list reach the wrap, giving A, B and A again.
    for (int i = 0; i < 3; ++i) {
        object->Play(data, 999, 999);
        played += object->Source()->clip->Name();
    }
    EXPECT_EQ(played, "ABA") << "multi data picks from the list, not the single clip";

    // Capturing starts only now, so the comparison below sees just the messages of the failing
    // Play.
    LogCapture log;
    // The asset is not enabled again after this, so Play itself has to notice that the list is
    // empty.
    data->audioClips.clear();
    object->SetOverride(true);
    object->Play(data, 999, 999);
    EXPECT_FALSE(object->Source()->IsPlaying());
    EXPECT_EQ(log.messages, (std::vector<std::string>{"(Play) Shots AudioData has no audio clip to play."}));
}

TEST_F(AudioDataTest, DataFilesNeedSomethingToPlay) {
    Engine::Testing::TempAssets assets;
    Engine::Testing::WriteWav(assets.Root() / "audio" / "beep.wav", 8000, 1, 16, std::vector<int>(80, 100));
    Engine::ResourceStore store(assets.Root());
    Engine::AddWavClipLoader(store);
    // The factory keeps a reference to the store, which must therefore outlive every load made
    // through it.
    store.SetReadContextFactory([&store] { return std::make_unique<Engine::SceneReadContext>(&store); });
    struct Case {
        const char* name;
        const char* fields;
        const char* error; // empty: loads
    };
    // Two files that load, then one for each way to have nothing to play: no single clip, an empty
    // list, and a null entry, which is reported with its position in the list.
    const std::vector<Case> cases = {
        {"Single", R"({"audioClip": {"asset": "audio/beep"}})", ""},
        {"List", R"({"multi": true, "audioClips": [{"asset": "audio/beep"}]})", ""},
        {"NoClip", R"({"volume": 0.5})", "audioClip: no clip to play"},
        {"EmptyList", R"({"multi": true})", "audioClips: \"multi\" is set but the list is empty"},
        {"NullInList", R"({"multi": true, "audioClips": [null]})", "audioClips[0]: no clip"},
    };
    LogCapture log;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        assets.Write(std::string("resources/") + c.name + ".json",
                     std::string(R"({"type": "AudioData", "fields": )") + c.fields + "}");
        std::string error;
        auto* data = store.Load<Audio::AudioData>(c.name, &error);
        if (*c.error == '\0') {
            ASSERT_NE(data, nullptr) << error;
            EXPECT_EQ(data->_availableAudioClips, data->audioClips) << "loading enables the asset";
        } else {
            EXPECT_EQ(data, nullptr);
            // An error has to name both the file and the field, so that a broken asset can be
            // found from the message alone.
            EXPECT_NE(error.find(c.name + std::string(".json")), std::string::npos) << error;
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        }
    }
}
