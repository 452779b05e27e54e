/*
 * Enters the demonstration screens in the type registry, after the toolkit and UI types they build
 * on. Each type is registered under a short and a full name, and its own Bind then adds the
 * members.
 */
#include "examples/ExampleTypes.h"

#include "examples/audio/ExampleUIManager.h"
#include "examples/camera/CameraManagerExampleUI.h"
#include "examples/input/InputExample.h"
#include "platform/reflection/Reflection.h"
#include "platform/ui/UITypes.h"
#include "toolkit/audio/ToolkitAudioTypes.h"
#include "toolkit/camera/ToolkitCameraTypes.h"
#include "toolkit/input/ToolkitInputTypes.h"

namespace VorplexTools {

namespace Audio = AudioManager;

void RegisterExampleTypes(Engine::Registry& r) {
    RegisterToolkitAudioTypes(r);
    RegisterToolkitCameraTypes(r);
    RegisterToolkitInputTypes(r);
    Engine::RegisterPlatformUITypes(r);
    // The sound toolkit's demonstration screen.
    Bind(r.Enum<Audio::SFX>("SFX", "VorplexTools.AudioManager.SFX"));
    // The unqualified Bind is found through the enum's namespace, where ExampleUIManager.cpp
    // defines it.
    Bind(r.Enum<Audio::Music>("Music", "VorplexTools.AudioManager.Music"));
    using Screen = Audio::ExampleUIManager;
    // This is the element type of the screen's `buttons` list, so it needs a record entry of its
    // own.
    Screen::ButtonBinding::Bind(r.Record<Screen::ButtonBinding>(
        "ExampleUIManager.ButtonBinding", "VorplexTools.AudioManager.ExampleUIManager.ButtonBinding"));
    // The screen later looks up its button handlers by name in what this Bind registers.
    Screen::Bind(r.Component<Screen>("ExampleUIManager", "VorplexTools.AudioManager.ExampleUIManager"));
    // The camera manager's demonstration panel.
    using CameraManager::Example::CameraManagerExampleUI;
    CameraManagerExampleUI::Bind(r.Component<CameraManagerExampleUI>(
        "CameraManagerExampleUI", "VorplexTools.CameraManager.Example.CameraManagerExampleUI"));
    // The touch manager's diagnostic display.
    using TouchInput::InputExample;
    InputExample::Bind(r.Component<InputExample>("InputExample", "VorplexTools.TouchInput.InputExample"));
}

} // namespace VorplexTools
