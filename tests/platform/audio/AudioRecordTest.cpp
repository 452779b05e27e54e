#include "tests/support/TestWorld.h"

#include "platform/audio/AudioRecord.h"
#include "platform/audio/AudioSource.h"
#include "platform/runtime/SceneObject.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

using namespace Engine;
using namespace Engine::Testing;

// Starts and stops by hand are recorded with the clip, the object and the moment, in memory and
// in sounds.ndjson; a clip that runs out, a stop of a silent source and a play with no clip are not.
TEST(AudioRecord, StartsAndStopsByHandAreRecordedWithClipObjectAndMoment) {
    TestWorld w;
    AudioRecord& record = w->AddSystem<AudioRecord>(w.world());
    AudioClip clip;
    clip.SetName("audio/pickup");
    clip.length = 0.1f;
    auto* source = w.Create("PICKUP \"one\"")->AddComponent<AudioSource>();
    w.Step(3);
    source->Play(); // no clip yet: nothing starts
    source->clip = &clip;
    const std::int64_t frameAtPlay = w->GetClock().FrameCount();
    source->Play();
    w.Advance(0.2); // runs out by itself
    source->Stop(); // already silent
    source->loop = true;
    source->Play();
    w.Step();
    source->Stop();
    source->Stop();

    ASSERT_EQ(record.Record().size(), 3u);
    EXPECT_EQ(record.Count("audio/pickup"), 2) << "starts only";
    const PlayedSound& first = record.Record()[0];
    EXPECT_EQ(first.frame, frameAtPlay);
    EXPECT_EQ(first.clip, "audio/pickup");
    EXPECT_EQ(first.object, "PICKUP \"one\"");
    EXPECT_FALSE(first.loop);
    EXPECT_FALSE(first.stop);
    EXPECT_TRUE(record.Record()[1].loop);
    EXPECT_TRUE(record.Record()[2].stop);
    EXPECT_GT(record.Record()[2].time, record.Record()[1].time);

    std::ifstream file(w.dataDir() / AudioRecord::kFileName);
    std::string line;
    std::vector<nlohmann::json> lines;
    while (std::getline(file, line))
        lines.push_back(nlohmann::json::parse(line)); // a quote in a name keeps the line valid
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["event"], "play");
    EXPECT_EQ(lines[0]["object"], "PICKUP \"one\"");
    EXPECT_EQ(lines[0]["frame"], frameAtPlay);
    EXPECT_EQ(lines[2]["event"], "stop");
    EXPECT_EQ(lines[2]["loop"], true);
}
