/*
 * Connects the panel's buttons to calls on the camera layer. Start hands each button and its
 * handler to Wire, which subscribes to the click and records the button with its listener id;
 * OnDestroy goes through that record to unsubscribe. The handlers look up their camera, manager or
 * shake at the moment of the click and do nothing when it is absent, so a partly filled panel
 * still works. Bind publishes the fields and handlers by name.
 */
#include "examples/camera/CameraManagerExampleUI.h"

#include "platform/reflection/Reflection.h"
#include "toolkit/camera/CameraManager.h"

namespace VorplexTools::CameraManager::Example {

void CameraManagerExampleUI::ButtonTransitionManagerCamera() {
    // The weak reference is resolved on each click, so a camera destroyed since Start is skipped.
    if (ManagedCamera* c = managedCamera.Get()) c->Transition();
}

void CameraManagerExampleUI::ButtonTransitionByIndex() {
    if (CameraManager* m = CameraManager::Instance())
        m->Transition(m->GetManagedCamera(1), transitionOverride);
}

void CameraManagerExampleUI::ButtonTransitionById() {
    // The last argument is a speed, not a duration: a camera 10 units away takes about 2 s to
    // reach, one 20 units away about 4 s.
    if (CameraManager* m = CameraManager::Instance()) m->TransitionBySpeed(m->GetManagedCamera("Sphere"), 5);
}

void CameraManagerExampleUI::ButtonSkipTransition() {
    if (CameraManager* m = CameraManager::Instance())
        m->UpdateCurrentTransitionDuration(0.1f, TransitionTemplate::UpdateDurationTypes::Both);
}

void CameraManagerExampleUI::ButtonShake() {
    // The pointer is not owned here; a shake assigned to the panel has to outlive it.
    if (shake) shake->Play();
}

void CameraManagerExampleUI::Wire(const Engine::Weak<Engine::Button>& button,
                                  void (CameraManagerExampleUI::*action)()) {
    Engine::Button* b = button.Get();
    // An unassigned button gets no listener and no entry in `listeners_`.
    if (!b) return;
    // The lambda holds a plain `this`, so the listener must not outlive the component. The id is
    // kept beside the button because removal needs both.
    listeners_.emplace_back(button, b->onClick.Add([this, action] { (this->*action)(); }, this));
}

void CameraManagerExampleUI::Start() {
    Wire(transitionManagerCameraButton, &CameraManagerExampleUI::ButtonTransitionManagerCamera);
    Wire(transitionByIndexButton, &CameraManagerExampleUI::ButtonTransitionByIndex);
    Wire(transitionByIdButton, &CameraManagerExampleUI::ButtonTransitionById);
    Wire(skipTransitionButton, &CameraManagerExampleUI::ButtonSkipTransition);
    Wire(shakeButton, &CameraManagerExampleUI::ButtonShake);
}

void CameraManagerExampleUI::OnDestroy() {
    for (auto& [button, id] : listeners_)
        if (Engine::Button* b = button.Get()) b->onClick.Remove(id);
    listeners_.clear();
}

void CameraManagerExampleUI::Bind(Engine::TypeBuilder<CameraManagerExampleUI>& b) {
    b.Field("managedCamera", &CameraManagerExampleUI::managedCamera)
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

} // namespace VorplexTools::CameraManager::Example
