#pragma once
// A panel showing how the camera layer is used: each button makes a camera current in one of the
// ways the manager offers, shortens the blend in progress, or plays a shake.
#include "platform/animation/AnimationCurve.h"
#include "platform/reflection/Binding.h"
#include "platform/runtime/Component.h"
#include "platform/ui/Button.h"
#include "toolkit/camera/ManagedCamera.h"
#include "toolkit/camera/Shake.h"
#include "toolkit/camera/Transition.h"

namespace VorplexTools::CameraManager::Example {

class CameraManagerExampleUI : public Engine::Component {
public:
    static void Bind(Engine::TypeBuilder<CameraManagerExampleUI>& b);
    Engine::Weak<ManagedCamera> managedCamera;
    TransitionTemplate* transitionOverride = nullptr;
    Shake* shake = nullptr;
    Engine::AnimationCurve curve = Engine::AnimationCurve::Linear(0, 0, 1, 1);

    // The panel's buttons; each one that is set calls its action when clicked.
    Engine::Weak<Engine::Button> transitionManagerCameraButton;
    Engine::Weak<Engine::Button> transitionByIndexButton;
    Engine::Weak<Engine::Button> transitionByIdButton;
    Engine::Weak<Engine::Button> skipTransitionButton;
    Engine::Weak<Engine::Button> shakeButton;

    // `managedCamera` with its default transition.
    void ButtonTransitionManagerCamera();
    // The camera at index 1 with `transitionOverride`.
    void ButtonTransitionByIndex();
    // The camera named "Sphere" at 5 units per second.
    void ButtonTransitionById();
    // The blend in progress ends within 0.1 s.
    void ButtonSkipTransition();
    void ButtonShake();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Wire(const Engine::Weak<Engine::Button>& button, void (CameraManagerExampleUI::*action)());
    std::vector<std::pair<Engine::Weak<Engine::Button>, Engine::ListenerId>> listeners_;
};

} // namespace VorplexTools::CameraManager::Example
