#include "examples/ExampleTypes.h"

#include "examples/audio/ExampleUIManager.h"
#include "examples/camera/CameraManagerExampleUI.h"
#include "platform/reflection/Reflection.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UITypes.h"
#include "toolkit/audio/ToolkitAudioTypes.h"
#include "toolkit/camera/ToolkitCameraTypes.h"

namespace VorplexTools {

namespace Audio = AudioManager;

void RegisterExampleTypes(Engine::Registry& r) {
    RegisterToolkitAudioTypes(r);
    RegisterToolkitCameraTypes(r);
    Engine::RegisterPlatformUITypes(r);

    // The sound toolkit's demonstration screen.
    r.Enum<Audio::SFX>("SFX", "VorplexTools.AudioManager.SFX")
        .Value("Laser", Audio::SFX::Laser)
        .Value("PowerUp", Audio::SFX::PowerUp);
    r.Enum<Audio::Music>("Music", "VorplexTools.AudioManager.Music")
        .Value("Music_1", Audio::Music::Music_1)
        .Value("Music_2", Audio::Music::Music_2);
    using Screen = Audio::ExampleUIManager;
    r.Record<Screen::ButtonBinding>("ExampleUIManager.ButtonBinding",
                                    "VorplexTools.AudioManager.ExampleUIManager.ButtonBinding")
        .Field("button", &Screen::ButtonBinding::button)
        .Field("handler", &Screen::ButtonBinding::handler);
    r.Component<Screen>("ExampleUIManager", "VorplexTools.AudioManager.ExampleUIManager")
        .Field("spatializedAudioObject", &Screen::spatializedAudioObject)
        .Field("volumeSlider", &Screen::volumeSlider)
        .Field("buttons", &Screen::buttons)
        .Field("statusText", &Screen::statusText)
        .Method("OnVolumeSliderChange", &Screen::OnVolumeSliderChange)
        .Method("OnBtnMuteMusic", &Screen::OnBtnMuteMusic)
        .Method("OnBtnMuteSFX", &Screen::OnBtnMuteSFX)
        .Method("OnBtnMusic1", &Screen::OnBtnMusic1)
        .Method("OnBtnMusic2", &Screen::OnBtnMusic2)
        .Method("OnBtnPauseMusic1", &Screen::OnBtnPauseMusic1)
        .Method("OnBtnPauseMusic2", &Screen::OnBtnPauseMusic2)
        .Method("OnBtnResumeMusic1", &Screen::OnBtnResumeMusic1)
        .Method("OnBtnResumeMusic2", &Screen::OnBtnResumeMusic2)
        .Method("OnBtnPowerup", &Screen::OnBtnPowerup)
        .Method("OnBtnLaser", &Screen::OnBtnLaser);

    // The camera manager's demonstration panel.
    using CameraManager::Example::CameraManagerExampleUI;
    r.Component<CameraManagerExampleUI>("CameraManagerExampleUI",
                                        "VorplexTools.CameraManager.Example.CameraManagerExampleUI")
        .Field("managedCamera", &CameraManagerExampleUI::managedCamera)
        .Field("transitionOverride", &CameraManagerExampleUI::transitionOverride)
        .Field("shake", &CameraManagerExampleUI::shake)
        .Field("curve", &CameraManagerExampleUI::curve)
        .Field("transitionManagerCameraButton", &CameraManagerExampleUI::transitionManagerCameraButton)
        .Field("transitionByIndexButton", &CameraManagerExampleUI::transitionByIndexButton)
        .Field("transitionByIdButton", &CameraManagerExampleUI::transitionByIdButton)
        .Field("skipTransitionButton", &CameraManagerExampleUI::skipTransitionButton)
        .Field("shakeButton", &CameraManagerExampleUI::shakeButton)
        .Method("ButtonTransitionManagerCamera", &CameraManagerExampleUI::ButtonTransitionManagerCamera)
        .Method("ButtonTransitionByIndex", &CameraManagerExampleUI::ButtonTransitionByIndex)
        .Method("ButtonTransitionById", &CameraManagerExampleUI::ButtonTransitionById)
        .Method("ButtonSkipTransition", &CameraManagerExampleUI::ButtonSkipTransition)
        .Method("ButtonShake", &CameraManagerExampleUI::ButtonShake);
}

} // namespace VorplexTools
