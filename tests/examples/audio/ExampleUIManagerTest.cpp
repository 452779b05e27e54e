/*
 * Presses the buttons and moves the slider of the audio example screen, then checks what plays,
 * what is muted and what gets logged. Each button is tied to a handler by name; the screen looks
 * the names up on its first step, so bindings have to be pushed before that step, and a press
 * afterwards runs the handler at once. Music plays on the audio manager's own objects, while the
 * laser plays on a separate speaker object. Bad bindings and failed calls show up as log messages
 * and not as exceptions.
 */
#include "tests/toolkit/audio/AudioTestSupport.h"

#include "examples/ExampleTypes.h"
#include "examples/audio/ExampleUIManager.h"

#include "platform/runtime/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"

#include <gtest/gtest.h>

using namespace AudioTesting;
using Audio::Channels;

namespace {

// Builds one world with a manager, a speaker and a screen that has no buttons yet; each test adds
// the bindings it needs.
class ExampleUIManagerTest : public ::testing::Test, public AudioWorld {
protected:
    ExampleUIManagerTest() {
        // The types have to be registered before the screen's first step, because handler names
        // are resolved through the registry.
        VorplexTools::RegisterExampleTypes(Engine::Registry::Get());
        music1 = Data("Music 1", Channels::Music);
        music2 = Data("Music 2", Channels::Music);
        laser = Data("Laser");
        laser->spatialBlend = 1;
        manager = Manager({{"Music", 2, false, {music1, music2}}, {"SFX", 3, false, {Data("PowerUp")}}});
        speaker = w.Create("Speaker")->AddComponent<Audio::AudioObject>();
        // The speaker holds the laser from the start, which is why the status text can name it
        // before it has played.
        speaker->currentAudioData = laser;
        screen = w.Create("Screen")->AddComponent<Audio::ExampleUIManager>();
        screen->spatializedAudioObject = speaker;
    }
    // The handler name also names the button's scene object. Call this before the first step, and
    // mind the order: log messages refer to a binding by its index in the list.
    Engine::Button* Button(const std::string& handler) {
        auto* b = w.Create(handler)->AddComponent<Engine::Button>();
        screen->buttons.push_back({b, handler});
        return b;
    }
    // Both conditions are needed, since an audio object can go on naming its data after the sound
    // has stopped. The search covers the manager's objects.
    bool Playing(Audio::AudioData* data) {
        for (const auto& o : manager->AllAudioObjects())
            if (o->currentAudioData == data && o->Source()->IsPlaying()) return true;
        return false;
    }

    Audio::AudioData *music1 = nullptr, *music2 = nullptr, *laser = nullptr;
    Audio::AudioManager* manager = nullptr;
    Audio::AudioObject* speaker = nullptr;
    Audio::ExampleUIManager* screen = nullptr;
};

// A screen with one more handler, whose call the registry refuses (as it refuses a call whose
// argument does not convert).
struct RefusingScreen : Audio::ExampleUIManager {
    // The body stays empty because the test swaps the registered call for one that fails before
    // reaching it.
    void OnBtnRefused() {}
};

} // namespace

// Follows one sound through play, pause and resume, then checks that muting works per channel:
// index 0 is Music, the first channel handed to the manager, and the speaker outside it stays
// audible.
TEST_F(ExampleUIManagerTest, ButtonsCallTheirHandlers) {
    auto* play1 = Button("OnBtnMusic1");
    auto* pause1 = Button("OnBtnPauseMusic1");
    auto* resume1 = Button("OnBtnResumeMusic1");
    auto* laserButton = Button("OnBtnLaser");
    auto* muteMusic = Button("OnBtnMuteMusic");
    w.Step();

    play1->Press();
    EXPECT_TRUE(Playing(music1));
    pause1->Press();
    EXPECT_FALSE(Playing(music1));
    resume1->Press();
    EXPECT_TRUE(Playing(music1));

    laserButton->Press();
    EXPECT_TRUE(speaker->Source()->IsPlaying()) << "the laser plays on the positioned object";

    muteMusic->Press();
    EXPECT_TRUE(manager->BuiltChannels()[0].audioObjects[0]->Source()->mute);
    EXPECT_FALSE(speaker->Source()->mute) << "the laser is an SFX";
    muteMusic->Press();
    EXPECT_FALSE(manager->BuiltChannels()[0].audioObjects[0]->Source()->mute) << "the button flips the mute";

    // One line per audio object, its name first and then its data and state; the space in \"Music
    // 1\" comes out as an underscore.
    EXPECT_EQ(screen->Status(), "Music_1: Music_1 playing\nSpeaker: Laser playing");
}

TEST_F(ExampleUIManagerTest, EachHandlerReportsWhatPlaysAndBadBindingsAreNamed) {
    Button("OnBtnMusic2");
    Button("OnBtnNothing");
    auto* volume = w.Create("Volume")->AddComponent<Engine::Slider>();
    screen->volumeSlider = volume;
    // Starts away from 0.25, so the later check can only pass if the slider moved it.
    manager->globalVolume = 0.6f;
    // The handler name is not reported here; a binding without a button is named by its index
    // alone.
    screen->buttons.push_back({nullptr, "OnBtnPowerup"});
    LogCapture log;
    w.Step();
    // Messages come in list order, and the good binding at index 0 causes none.
    EXPECT_EQ(
        log.messages,
        (std::vector<std::string>{
            "ExampleUIManager on \"Screen\": buttons[1]: \"OnBtnNothing\" is not a handler of the screen",
            "ExampleUIManager on \"Screen\": buttons[2]: no button",
        }));

    std::vector<std::string> lines;
    auto id = Engine::Debug::OnMessage().Add(
        [&](const std::string& m, const std::string&, Engine::LogType) { lines.push_back(m); });
    screen->buttons[0].button->Press();
    volume->SetValue(0.25f);
    // The listener writes to a local vector by reference, so it must be gone before the test
    // returns.
    Engine::Debug::OnMessage().Remove(id);
    EXPECT_FLOAT_EQ(manager->globalVolume, 0.25f) << "moving the slider sets the volume";
    // A handler's log line carries the same status text, with its lines joined by \"; \". The
    // slider's line adds the new value in brackets.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "ExampleUIManager OnBtnMusic2: Music_1: Music_2 playing; Speaker: Laser stopped",
                         "ExampleUIManager OnVolumeSliderChange (0.25): Music_1: Music_2 playing; Speaker: "
                         "Laser stopped"}));
}

TEST_F(ExampleUIManagerTest, AHandlerCallThatFailsIsLogged) {
    // Naming the base lets the registry treat this type as a kind of the example screen, with one
    // extra method.
    Engine::TypeInfo& type = Engine::Registry::Get()
                                 .Component<RefusingScreen>("RefusingScreen", "Tests.RefusingScreen")
                                 .Base<Audio::ExampleUIManager>()
                                 .Method("OnBtnRefused", &RefusingScreen::OnBtnRefused)
                                 .Info();
    // The last method in the list is the one just registered. Its call is replaced before the
    // step, so the name still resolves and the failure appears only on a press.
    type.methods.back().invoke = [](void*, const std::vector<Engine::Json>&, Engine::Json&,
                                    std::string& error) {
        error = "argument 0: expected a number";
        return false;
    };
    auto* refusing = w.Create("Refusing")->AddComponent<RefusingScreen>();
    auto* button = w.Create("Refused")->AddComponent<Engine::Button>();
    refusing->buttons.push_back({button, "OnBtnRefused"});
    w.Step();
    // Capturing starts after the step, which leaves only the messages of the press in the list.
    LogCapture log;
    button->Press();
    EXPECT_EQ(log.messages,
              (std::vector<std::string>{"ExampleUIManager on \"Refusing\": buttons[0]: "
                                        "\"OnBtnRefused\" failed: argument 0: expected a number"}));
}
