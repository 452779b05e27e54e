/*
 * Connects a demonstration screen's slider and buttons to the audio manager and shows what each
 * audio object is doing. Start binds the controls: each button entry names a handler, which is
 * looked up in the reflection data and called through it on a click. The handlers act on the
 * manager, or on one audio object directly, and then log the resulting state through Report.
 * Update writes the same status to the label, and OnDestroy takes the listeners off again.
 */
#include "examples/audio/ExampleUIManager.h"

#include "toolkit/audio/AudioManager.h"

#include "platform/base/Log.h"
#include "platform/reflection/Reflection.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace VorplexTools::AudioManager {

namespace {
// May be null, so the callers check it; without a manager a handler still reports.
AudioManager* Manager() {
    return AudioManager::Instance();
}
} // namespace

// Reads the value from the slider instead of taking it as an argument, so the method has no
// parameters and also meets Bind's rule for button handlers.
void ExampleUIManager::OnVolumeSliderChange() {
    Engine::Slider* slider = volumeSlider.Get();
    if (!slider) return;
    if (auto* m = Manager()) m->ChangeVolume(slider->Value());
    // Room for 47 characters; a value such as 0.50 uses 27, and snprintf cuts off anything longer.
    char what[48];
    std::snprintf(what, sizeof what, "OnVolumeSliderChange (%.2f)", static_cast<double>(slider->Value()));
    Report(what);
}

void ExampleUIManager::OnBtnMuteMusic() {
    // The screen keeps its own flag, which flips even when there is no manager to pass it to.
    _muteMusic = !_muteMusic;
    if (auto* m = Manager()) m->Mute(Channels::Music, _muteMusic);
    Report("OnBtnMuteMusic");
}

void ExampleUIManager::OnBtnMuteSFX() {
    _muteSFX = !_muteSFX;
    if (auto* m = Manager()) m->Mute(Channels::SFX, _muteSFX);
    Report("OnBtnMuteSFX");
}

void ExampleUIManager::OnBtnMusic1() {
    if (auto* m = Manager()) m->Play(Music::Music_1, kUseAudioDataValue, kUseAudioDataValue);
    Report("OnBtnMusic1");
}

void ExampleUIManager::OnBtnMusic2() {
    if (auto* m = Manager()) m->Play(Music::Music_2, kUseAudioDataValue, kUseAudioDataValue);
    Report("OnBtnMusic2");
}

void ExampleUIManager::OnBtnPauseMusic1() {
    if (auto* m = Manager()) m->Pause(Music::Music_1);
    Report("OnBtnPauseMusic1");
}

void ExampleUIManager::OnBtnPauseMusic2() {
    if (auto* m = Manager()) m->Pause(Music::Music_2);
    Report("OnBtnPauseMusic2");
}

void ExampleUIManager::OnBtnResumeMusic1() {
    if (auto* m = Manager()) m->Resume(Music::Music_1);
    Report("OnBtnResumeMusic1");
}

void ExampleUIManager::OnBtnResumeMusic2() {
    if (auto* m = Manager()) m->Resume(Music::Music_2);
    Report("OnBtnResumeMusic2");
}

void ExampleUIManager::OnBtnPowerup() {
    if (auto* m = Manager()) m->Play(SFX::PowerUp, kUseAudioDataValue, kUseAudioDataValue);
    Report("OnBtnPowerup");
}

// Plays on the object the scene assigned instead of going through the manager. A missing object is
// logged as an error, and the report still follows.
void ExampleUIManager::OnBtnLaser() {
    if (AudioObject* target = spatializedAudioObject.Get())
        target->Play(kUseAudioDataValue, kUseAudioDataValue);
    else
        Engine::Debug::LogError("ExampleUIManager: no spatializedAudioObject to play the laser on", this);
    Report("OnBtnLaser");
}

// Collects the distinct live audio objects first, then writes one entry for each that has both
// audio data and a source. The result is empty if none has.
std::string ExampleUIManager::Status(const std::string& separator) const {
    std::vector<const AudioObject*> objects;
    if (AudioManager* m = AudioManager::Instance())
        for (const auto& handle : m->AllAudioObjects())
            if (const AudioObject* o = handle.Get();
                o && std::find(objects.begin(), objects.end(), o) == objects.end())
                objects.push_back(o);
    // The assigned object may be missing from the manager's list or already in it, so it is added
    // only if not found.
    if (const AudioObject* o = spatializedAudioObject.Get();
        o && std::find(objects.begin(), objects.end(), o) == objects.end())
        objects.push_back(o);

    std::ostringstream out;
    for (const AudioObject* o : objects) {
        const Engine::AudioSource* source = o->Source();
        if (!o->currentAudioData || !source) continue;
        // Something has been written already, so the separator lands only between entries, even
        // when the first objects were skipped.
        if (out.tellp() > 0) out << separator;
        out << o->Owner().Name() << ": " << o->currentAudioData->ID() << ' '
            << (source->IsPlaying()  ? "playing"
                : source->IsPaused() ? "paused"
                                     : "stopped");
        // Independent of the playing state: an entry can read "playing, muted".
        if (source->mute) out << ", muted";
    }
    return out.str();
}

void ExampleUIManager::Start() {
    Bind();
}

void ExampleUIManager::Update() {
    if (Engine::Text* label = statusText.Get()) label->SetText(Status());
}

// Buttons and slider may be gone before the screen, so each handle is checked before its listener
// is removed by the stored id.
void ExampleUIManager::OnDestroy() {
    for (auto& [button, id] : bound_)
        if (Engine::Button* b = button.Get()) b->onClick.Remove(id);
    bound_.clear();
    if (Engine::Slider* slider = volumeSlider.Get()) slider->onValueChanged.Remove(sliderListener_);
}

void ExampleUIManager::Bind() {
    if (Engine::Slider* slider = volumeSlider.Get()) {
        // The slider starts at the volume the scene set.
        if (AudioManager* m = Manager()) slider->SetValueWithoutNotify(m->globalVolume);
        // The listener holds only a weak handle, so a call that arrives after the screen is gone
        // does nothing.
        Engine::Weak<ExampleUIManager> self(this);
        sliderListener_ = slider->onValueChanged.Add([self](float) {
            if (ExampleUIManager* screen = self.Get()) screen->OnVolumeSliderChange();
        });
    }
    // If the type isn't registered no method can be found, and each entry that has a button is
    // logged as having no handler.
    const Engine::TypeInfo* type = Engine::Registry::Get().TypeOf(*this);
    // A bad entry is logged with its index and skipped; the others are still bound.
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const ButtonBinding& binding = buttons[i];
        const std::string where =
            "ExampleUIManager on \"" + Owner().Path() + "\": buttons[" + std::to_string(i) + "]";
        Engine::Button* button = binding.button.Get();
        const Engine::MethodInfo* method = type ? type->FindMethod(binding.handler) : nullptr;
        if (!button) {
            Engine::Debug::LogError(where + ": no button", this);
            continue;
        }
        // The click passes an empty argument list, so only methods without parameters qualify.
        if (!method || !method->parameters.empty()) {
            Engine::Debug::LogError(where + ": \"" + binding.handler + "\" is not a handler of the screen",
                                    this);
            continue;
        }
        Engine::Weak<ExampleUIManager> self(this);
        // `where` is copied because the local string ends with this pass of the loop. `method` is
        // a plain pointer into the type's registration, which must therefore outlive the listener.
        const Engine::ListenerId id = button->onClick.Add([self, method, where] {
            if (ExampleUIManager* screen = self.Get()) {
                Engine::Json result;
                std::string error;
                if (!method->invoke(screen, {}, result, error))
                    Engine::Debug::LogError(where + ": \"" + method->name + "\" failed: " + error, screen);
            }
        });
        // Kept so that OnDestroy can remove exactly this listener.
        bound_.emplace_back(button, id);
    }
}

// The handlers call this last, so the line shows the state after their action, for example
// "ExampleUIManager OnBtnMusic1: nothing playing" when Status is empty.
void ExampleUIManager::Report(const char* handler) const {
    const std::string status = Status("; ");
    Engine::Debug::Log(std::string("ExampleUIManager ") + handler + ": " +
                       (status.empty() ? "nothing playing" : status));
}

void Bind(Engine::TypeBuilder<SFX>& b) {
    b.Value("Laser", SFX::Laser).Value("PowerUp", SFX::PowerUp);
}

void Bind(Engine::TypeBuilder<Music>& b) {
    b.Value("Music_1", Music::Music_1).Value("Music_2", Music::Music_2);
}

// `handler` holds a method's name as text, and ExampleUIManager::Bind resolves it at Start.
void ExampleUIManager::ButtonBinding::Bind(Engine::TypeBuilder<ExampleUIManager::ButtonBinding>& b) {
    b.Field("button", &ButtonBinding::button).Field("handler", &ButtonBinding::handler);
}

// The names given to Method are the ones a button's `handler` text is matched against. A new
// handler must be added here too, or Bind logs its button as having no handler and leaves it
// unconnected.
void ExampleUIManager::Bind(Engine::TypeBuilder<ExampleUIManager>& b) {
    b.Field("spatializedAudioObject", &ExampleUIManager::spatializedAudioObject)
        .Field("volumeSlider", &ExampleUIManager::volumeSlider)
        .Field("buttons", &ExampleUIManager::buttons)
        .Field("statusText", &ExampleUIManager::statusText)
        .Method("OnVolumeSliderChange", &ExampleUIManager::OnVolumeSliderChange)
        .Method("OnBtnMuteMusic", &ExampleUIManager::OnBtnMuteMusic)
        .Method("OnBtnMuteSFX", &ExampleUIManager::OnBtnMuteSFX)
        .Method("OnBtnMusic1", &ExampleUIManager::OnBtnMusic1)
        .Method("OnBtnMusic2", &ExampleUIManager::OnBtnMusic2)
        .Method("OnBtnPauseMusic1", &ExampleUIManager::OnBtnPauseMusic1)
        .Method("OnBtnPauseMusic2", &ExampleUIManager::OnBtnPauseMusic2)
        .Method("OnBtnResumeMusic1", &ExampleUIManager::OnBtnResumeMusic1)
        .Method("OnBtnResumeMusic2", &ExampleUIManager::OnBtnResumeMusic2)
        .Method("OnBtnPowerup", &ExampleUIManager::OnBtnPowerup)
        .Method("OnBtnLaser", &ExampleUIManager::OnBtnLaser);
}

} // namespace VorplexTools::AudioManager
