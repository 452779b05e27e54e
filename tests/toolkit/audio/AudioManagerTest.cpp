/*
 * Checks the audio manager from the outside: a test describes channels as records, lets the
 * fixture build a manager from them, then drives it by data asset, ID text or enumeration member.
 * Results are read from the pooled audio objects and their sources, and the refusals from the
 * captured log. Since plays go round a pool in order, a test knows beforehand which pool index a
 * sound lands on. Time passes only when a test steps the world, so playback positions can be
 * compared between calls.
 */
#include "tests/toolkit/audio/AudioTestSupport.h"

#include "platform/runtime/SceneObject.h"

#include <gtest/gtest.h>

using namespace AudioTesting;
using Audio::Channels;

namespace {

// Nothing is a registered member for which no test makes a data asset, so a lookup with it gets as
// far as a name and then fails.
enum class TestSounds { Music_1 = 0, Laser = 1, Nothing = 2 };

class AudioManagerTest : public ::testing::Test, public AudioWorld {
protected:
    AudioManagerTest() {
        // The member names registered here are the texts the manager compares with asset IDs. The
        // fixture is built anew for each test, so this registration runs again on the same
        // registry.
        Engine::Registry::Get()
            .Enum<TestSounds>("TestSounds")
            .Value("Music_1", TestSounds::Music_1)
            .Value("Laser", TestSounds::Laser)
            .Value("Nothing", TestSounds::Nothing);
    }
    // Copies the handles of one built channel into plain pointers, in pool order. The index counts
    // built channels, not records, and at() throws when it is past the end.
    static std::vector<Audio::AudioObject*> Pool(Audio::AudioManager* m, std::size_t channel = 0) {
        std::vector<Audio::AudioObject*> out;
        for (const auto& o : m->BuiltChannels().at(channel).audioObjects)
            out.push_back(o.Get());
        return out;
    }
};

} // namespace

TEST_F(AudioManagerTest, SetupBuildsOnePoolPerRecordWithTheSizeClampedTo1To999) {
    struct Case {
        const char* name;
        std::int32_t maxAudioSources;
        std::size_t objects;
    };
    const std::vector<Case> cases = {
        {"none", 0, 1}, {"negative", -4, 1}, {"three", 3, 3}, {"many", 5000, 999}};
    std::vector<Audio::ChannelData> records;
    // The third field becomes canOverride on each pooled object, which decides whether a repeat of
    // a sounding clip restarts it.
    for (const auto& c : cases)
        records.push_back({c.name, c.maxAudioSources, true, {Data(c.name, Channels::Music)}});
    auto* m = Manager(records);

    ASSERT_EQ(m->BuiltChannels().size(), cases.size());
    std::size_t total = 0;
    // One index serves both lists because each record here has data; a skipped record would shift
    // the built channels against the cases.
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        const auto pool = Pool(m, i);
        EXPECT_EQ(pool.size(), cases[i].objects);
        EXPECT_EQ(m->BuiltChannels()[i].channel, Channels::Music) << "the first data asset fixes the kind";
        Engine::SceneObject* channelObject = m->Owner().FindChild(cases[i].name);
        ASSERT_NE(channelObject, nullptr);
        EXPECT_EQ(pool.front()->Owner().Parent(), channelObject);
        EXPECT_EQ(pool.front()->Owner().Name(), std::string(cases[i].name) + "_1");
        EXPECT_EQ(pool.back()->Owner().Name(),
                  std::string(cases[i].name) + "_" + std::to_string(cases[i].objects));
        EXPECT_TRUE(pool.front()->canOverride);
        EXPECT_EQ(pool.front()->channel, Channels::Music);
        EXPECT_NE(pool.front()->Source(), nullptr) << "an audio object brings its audio source";
        total += pool.size();
    }
    // The pools hold 1 + 1 + 3 + 999 = 1004 objects, and the manager's full list must hold the
    // same number.
    EXPECT_EQ(m->AllAudioObjects().size(), total);
}

TEST_F(AudioManagerTest, AChannelRecordWithoutDataIsReportedAndSkipped) {
    // The capture has to exist before the manager is made, because the warning comes during setup.
    LogCapture log;
    auto* m = Manager({{"Empty", 3, false, {}}, {"SFX", 2, false, {Data("Laser")}}});
    // The skipped record leaves no gap: the SFX channel moves up to index 0.
    ASSERT_EQ(m->BuiltChannels().size(), 1u);
    EXPECT_EQ(m->BuiltChannels()[0].audioObjects.size(), 2u);
    EXPECT_EQ(log.messages,
              (std::vector<std::string>{"(Setup) \"Empty\" channel lists no AudioData; no pool was built."}));
}

// With three objects the plays of a, b, c and d land on indexes 0, 1, 2 and 0 again. The next two,
// b and c, then fall on 1 and 2, the objects that already hold the same data, so only the override
// flag separates a dropped repeat from a restart.
TEST_F(AudioManagerTest, PlaysUseThePoolInTurnAndTheOverrideRuleDropsARepeat) {
    auto* a = Data("A");
    auto* b = Data("B");
    auto* c = Data("C");
    auto* d = Data("D");
    auto* m = Manager({{"SFX", 3, false, {a, b, c, d}}});
    const auto pool = Pool(m);

    for (auto* data : {a, b, c})
        m->Play(data);
    EXPECT_EQ(pool[0]->currentAudioData, a);
    EXPECT_EQ(pool[1]->currentAudioData, b);
    EXPECT_EQ(pool[2]->currentAudioData, c);
    w.Step(30);

    m->Play(d);
    EXPECT_EQ(pool[0]->currentAudioData, d) << "the object played longest ago is reused while it sounds";
    EXPECT_EQ(pool[0]->Source()->clip, d->audioClip);
    EXPECT_FLOAT_EQ(pool[0]->Source()->Time(), 0.0f);

    w.Step(30);
    m->Play(b);
    // Had the play restarted the clip, the time would be back at 0; it still shows the frames
    // stepped since b's first play.
    EXPECT_GT(pool[1]->Source()->Time(), 0.4f) << "same single clip, still playing, no override: dropped";
    EXPECT_TRUE(pool[1]->Source()->IsPlaying());

    pool[2]->SetOverride(true);
    m->Play(c);
    EXPECT_FLOAT_EQ(pool[2]->Source()->Time(), 0.0f) << "an object that may override starts again";
}

// A value of exactly 999 means "take it from the data asset"; each other number is used as given,
// even one just below. The volume ratio is applied in both cases, while BaseVolume keeps the
// number from before the ratio.
TEST_F(AudioManagerTest, The999RuleTakesTheDataValuesAndEverythingElseLiterally) {
    auto* data = Data("Laser");
    data->volume = 0.5f;
    data->volumeRatio = 0.8f;
    data->pitch = 1.25f;
    auto* m = Manager({{"SFX", 1, true, {data}}});
    auto* source = Pool(m)[0]->Source();
    struct Case {
        float volume, pitch, sourceVolume, sourcePitch, baseVolume;
    };
    // First case: 0.5 from the data times 0.8 gives 0.4. Third case: 0.25 as given times 0.8 gives
    // 0.2, with the pitch still taken from the data.
    for (const Case& c : {Case{999, 999, 0.4f, 1.25f, 0.5f}, Case{998.9f, 0.5f, 998.9f * 0.8f, 0.5f, 998.9f},
                          Case{0.25f, 999, 0.2f, 1.25f, 0.25f}}) {
        SCOPED_TRACE(c.volume);
        // The channel has one object and allows overriding, so each case restarts the same source
        // instead of being dropped as a repeat.
        m->Play(data, c.volume, c.pitch);
        EXPECT_FLOAT_EQ(source->volume, c.sourceVolume);
        EXPECT_FLOAT_EQ(source->pitch, c.sourcePitch);
        EXPECT_FLOAT_EQ(Pool(m)[0]->BaseVolume(), c.baseVolume);
    }
}

// A playing source gets its own volume times the new global one. The zero in the second case shows
// that this starts from the kept base volume: 0.5 afterwards gives 0.4 again, which could not be
// recovered from a source volume of 0.
TEST_F(AudioManagerTest, ChangeVolumeClampsAndReachesOnlyWhatIsPlaying) {
    auto* loud = Data("Loud");
    auto* quiet = Data("Quiet");
    quiet->volumeRatio = 0.5f;
    auto* m = Manager({{"SFX", 2, true, {loud, quiet}}});
    const auto pool = Pool(m);
    m->Play(loud, 0.8f);
    m->Play(quiet, 0.8f);
    pool[1]->Stop();

    struct Case {
        float given, stored;
    };
    // Not a number, or infinite: refused, the volume kept.
    for (const Case c : {Case{1.5f, 1.0f}, Case{-0.2f, 0.0f}, Case{0.5f, 0.5f}, Case{std::nanf(""), 0.5f},
                         Case{std::numeric_limits<float>::infinity(), 0.5f}}) {
        SCOPED_TRACE(c.given);
        m->ChangeVolume(c.given);
        EXPECT_FLOAT_EQ(m->globalVolume, c.stored);
        EXPECT_FLOAT_EQ(pool[0]->Source()->volume, 0.8f * c.stored);
        // This 0.4 comes from its own ratio of 0.5 at the time of its play, not from the global
        // volume.
        EXPECT_FLOAT_EQ(pool[1]->Source()->volume, 0.8f * 0.5f) << "a stopped source waits for its next play";
    }
}

// The underscore replaces the blank in the asset's ID, not in the text passed to a lookup. The
// asset named "Music 1" therefore answers to "Music_1", while asking for "Music 1" is a miss.
TEST_F(AudioManagerTest, LookupByIdTextAndEnumerationReplacesBlanksWithUnderscores) {
    auto* music = Data("Music 1", Channels::Music);
    auto* m = Manager({{"Music", 1, false, {music}}, {"SFX", 1, false, {Data("Laser")}}});
    auto* source = Pool(m, 0)[0]->Source();
    LogCapture log;

    m->Play(TestSounds::Music_1);
    EXPECT_TRUE(source->IsPlaying()) << "the enumeration member finds the asset with a blank";
    m->Stop("Music_1");
    EXPECT_FALSE(source->IsPlaying()) << "so does the ID text with the underscore";
    EXPECT_TRUE(log.messages.empty());

    m->Play("Music 1");
    // A miss by enumeration member and a miss by text are worded differently, and each message
    // repeats the name as it was passed in.
    m->Pause(TestSounds::Nothing);
    m->Resume("nothing");
    m->Stops(TestSounds::Nothing);
    m->PlaySpatialized("Nothing", Pool(m, 1)[0]);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(log.messages, (std::vector<std::string>{
                                "(Play) Music 1 AudioData ID was not found.",
                                "(Pause) Nothing AudioData was not found or is not an audio enum value.",
                                "(Resume) nothing AudioData ID was not found.",
                                "(Stop) Nothing AudioData was not found or is not an audio enum value.",
                                "(Play Spatialized) Nothing AudioData ID was not found.",
                            }));
}

TEST_F(AudioManagerTest, PauseResumeAndStopActOnTheObjectPlayingTheData) {
    auto* music = Data("Music", Channels::Music);
    auto* other = Data("Other", Channels::Music);
    auto* m = Manager({{"Music", 2, false, {music, other}}});
    const auto pool = Pool(m);
    LogCapture log;

    // Nothing has been played yet, so a known asset without a sounding object is a logged miss
    // too.
    m->Pause(other);
    EXPECT_EQ(log.messages, (std::vector<std::string>{
                                "(Pause) Other AudioData was not found or was not currently playing."}));
    EXPECT_FALSE(pool[0]->Source()->IsPlaying()) << "nothing changed";

    m->Play(music);
    w.Step(10);
    m->Pause(music);
    const float pausedAt = pool[0]->Source()->Time();
    // These frames pass while the sound is paused and must not move its position.
    w.Step(10);
    EXPECT_TRUE(pool[0]->Source()->IsPaused());
    m->Resume(music);
    EXPECT_TRUE(pool[0]->Source()->IsPlaying());
    EXPECT_FLOAT_EQ(pool[0]->Source()->Time(), pausedAt) << "a paused sound goes on where it stopped";

    m->Pause(music);
    m->Stop(music);
    EXPECT_FALSE(pool[0]->Source()->IsPlaying());
    EXPECT_FALSE(pool[0]->Source()->IsPaused()) << "stopping a paused sound ends it";
    // Still only the first warning: Stop also finds an object whose sound is paused.
    EXPECT_EQ(log.messages.size(), 1u);
}

TEST_F(AudioManagerTest, MuteReachesOneChannelOrAllAndIsNotRemembered) {
    auto* m =
        Manager({{"Music", 2, false, {Data("Song", Channels::Music)}}, {"SFX", 2, false, {Data("Laser")}}});
    // Takes a fresh snapshot of a channel's mute flags in pool order at each call.
    auto muted = [&](std::size_t channel) {
        std::vector<bool> out;
        for (auto* o : Pool(m, channel))
            out.push_back(o->Source()->mute);
        return out;
    };
    m->Mute(Channels::Music, true);
    EXPECT_EQ(muted(0), (std::vector<bool>{true, true}));
    EXPECT_EQ(muted(1), (std::vector<bool>{false, false}));
    m->MuteAllChannels(true);
    EXPECT_EQ(muted(1), (std::vector<bool>{true, true}));
    // Unmuting everything also ends the mute that was set on the Music channel alone.
    m->MuteAllChannels(false);
    EXPECT_EQ(muted(0), (std::vector<bool>{false, false}));

    m->Mute(Channels::SFX, true);
    auto* free = w.Create("Free")->AddComponent<Audio::AudioObject>();
    free->Setup(Channels::SFX);
    EXPECT_FALSE(free->Source()->mute) << "objects listed later start unmuted";
    // Once the free object is listed, later calls reach it like a pooled one, since muting acts on
    // the objects listed at the time of the call.
    m->Mute(Channels::SFX, false);
    m->Mute(Channels::SFX, true);
    EXPECT_TRUE(free->Source()->mute);
}

TEST_F(AudioManagerTest, SpatializedSoundsAndObjectsWithoutData) {
    auto* spatial = Data("Engine Hum");
    spatial->spatialBlend = 1.0f;
    auto* m = Manager({{"SFX", 1, false, {spatial}}});
    LogCapture log;

    m->Play(spatial);
    EXPECT_TRUE(Pool(m)[0]->Source()->IsPlaying()) << "the sound has already started when the warning comes";
    // One pooled object counts as two entries here, so the size of this list is not the number of
    // distinct objects.
    EXPECT_EQ(m->AllAudioObjects().size(), 2u) << "a pool object's first spatialized sound lists it again";

    auto* target = w.Create("Speaker")->AddComponent<Audio::AudioObject>();
    m->PlaySpatialized("Engine_Hum", target);
    EXPECT_TRUE(target->Source()->IsPlaying());
    EXPECT_EQ(m->AllAudioObjects().size(), 3u) << "a free object joins on its first spatialized sound";

    auto* empty = w.Create("Empty")->AddComponent<Audio::AudioObject>();
    empty->Play(999, 999);
    // Only two messages are expected, so the PlaySpatialized call in between has to stay silent.
    EXPECT_EQ(log.messages,
              (std::vector<std::string>{
                  "You are currently playing a spatialized audio (Engine_Hum) without using the method "
                  "\"PlaySpatialized\" which can result in weird and unwanted audio behaviours.",
                  "there is no AudioData attached to \"Empty\" AudioObject. Can't play audio.",
              }));
}

// The data is assigned to the object directly and no play is asked for. Before the first frame the
// list holds the one pooled object; after it the placed object is added and has taken its channel
// from the data, although the manager has no Music pool.
TEST_F(AudioManagerTest, AnObjectWithDataSetInTheSceneJoinsOnItsFirstFrame) {
    auto* data = Data("Ambience", Channels::Music);
    auto* m = Manager({{"SFX", 1, false, {Data("Laser")}}});
    auto* placed = w.Create("Placed")->AddComponent<Audio::AudioObject>();
    placed->currentAudioData = data;
    EXPECT_EQ(m->AllAudioObjects().size(), 1u);
    w.Step();
    EXPECT_EQ(m->AllAudioObjects().size(), 2u);
    EXPECT_EQ(placed->channel, Channels::Music);
    m->StopAll();
}
