#pragma once
// The audio toolkit's demonstration screen: buttons that play, pause and resume two musics, play a
// sound effect and a positioned one, mute each channel, and a volume slider. Each button of the
// screen names the handler it calls; a status label (optional) lists what the pools are playing.
#include "toolkit/audio/AudioObject.h"

#include "platform/base/Event.h"
#include "platform/base/Object.h"
#include "platform/reflection/Binding.h"
#include "platform/runtime/Component.h"

#include <string>
#include <vector>

namespace Engine {
class Button;
class Slider;
class Text;
} // namespace Engine

namespace VorplexTools::AudioManager {

// The demonstration's sounds, named after the IDs of its data assets.
enum class SFX { Laser = 0, PowerUp = 1 };
void Bind(Engine::TypeBuilder<SFX>& b);
enum class Music { Music_1 = 0, Music_2 = 1 };
void Bind(Engine::TypeBuilder<Music>& b);

class ExampleUIManager : public Engine::Component {
public:
    static void Bind(Engine::TypeBuilder<ExampleUIManager>& b);
    struct ButtonBinding {
        static void Bind(Engine::TypeBuilder<ButtonBinding>& b);
        Engine::Weak<Engine::Button> button;
        std::string handler; // "OnBtnMusic1"
    };

    Engine::Weak<AudioObject> spatializedAudioObject;
    Engine::Weak<Engine::Slider> volumeSlider;
    std::vector<ButtonBinding> buttons;
    Engine::Weak<Engine::Text> statusText;

    // The global volume from the slider's value.
    void OnVolumeSliderChange();
    void OnBtnMuteMusic();
    void OnBtnMuteSFX();
    void OnBtnMusic1();
    void OnBtnMusic2();
    void OnBtnPauseMusic1();
    void OnBtnPauseMusic2();
    void OnBtnResumeMusic1();
    void OnBtnResumeMusic2();
    void OnBtnPowerup();
    void OnBtnLaser();

    // One entry per pooled or positioned object that holds a sound: "Music_1: Music_1 playing".
    std::string Status(const std::string& separator = "\n") const;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Bind();
    // Logs what the handler did, so that a run without sound can be checked.
    void Report(const char* handler) const;

    bool _muteMusic = false;
    bool _muteSFX = false;
    std::vector<std::pair<Engine::Weak<Engine::Button>, Engine::ListenerId>> bound_;
    Engine::ListenerId sliderListener_ = 0;
};

} // namespace VorplexTools::AudioManager
