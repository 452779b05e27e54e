/*
 * Switches one camera object on and off and routes its transition requests to the shared
 * CameraManager. Awake fills the camera reference, registers with the manager, brings the object
 * to its resting state and parks the virtual camera at priority -1; OnDestroy takes the
 * registration back. The Transition overloads hold no blend logic: they pass this camera and their
 * arguments on, and the transition being played calls back into Activate and Deactivate. Without a
 * manager such a request does nothing and its callback is dropped uncalled.
 */
#include "toolkit/camera/ManagedCamera.h"

#include "platform/base/Log.h"
#include "platform/reflection/Reflection.h"
#include "platform/runtime/SceneObject.h"
#include "toolkit/camera/CameraManager.h"

namespace VorplexTools::CameraManager {

void ManagedCamera::Reset() {
    if (!virtualCameraBase.Get()) virtualCameraBase.Reset(Owner().GetComponent<Engine::VirtualCameraBase>());
}

void ManagedCamera::Awake() {
    // Dispatches to the subclass override, so a derived kind's own field is filled here too.
    Reset();
    CameraManager* manager = CameraManager::Instance();
    manager_.Reset(manager);
    if (manager) manager->AddManagedCamera(this);
    // The activate flag starts out true, so a plain Activate() would skip OnActivate and
    // SetActive; force makes both run. Deactivate needs no force for the same reason.
    if (stayActivate)
        Activate(true);
    else
        Deactivate();
    if (Engine::VirtualCameraBase* v = VirtualCameraBase())
        v->SetPriority(-1);
    else
        Engine::Debug::LogWarning(
            "Managed camera \"" + Owner().Path() + "\" has no virtual camera on its object", this);
    // Last, because Transition::Play raises the incoming camera to priority 1, which the -1 above
    // would otherwise undo.
    if (setCurrentOnCreation) Transition();
}

void ManagedCamera::OnDestroy() {
    // Uses the manager stored by Awake; if that was destroyed first, the weak reference is empty
    // and there is nothing to leave.
    if (CameraManager* manager = manager_.Get()) manager->RemoveManagedCamera(this);
}

void ManagedCamera::Activate(bool force) {
    if (!activate || force) {
        OnActivate();
        Owner().SetActive(true);
    }
    activate = true;
}

void ManagedCamera::Deactivate() {
    if (activate) {
        OnDeactivate();
        // With stayActivate the object stays on but the flag still drops, so the next Activate
        // runs OnActivate again.
        if (!stayActivate) Owner().SetActive(false);
    }
    activate = false;
}

void ManagedCamera::Transition(Action callback) {
    CameraManager* m = CameraManager::Instance();
    if (!m) return;
    m->Transition(this, defaultTransition ? defaultTransition : m->DefaultTransition(), std::move(callback));
}

// A null template is handed on as it is; the fallback to defaultTransition belongs to the overload
// above.
void ManagedCamera::Transition(const TransitionTemplate* _transition, Action callback) {
    if (CameraManager* m = CameraManager::Instance()) m->Transition(this, _transition, std::move(callback));
}

void ManagedCamera::Transition(float _duration, Action callback) {
    if (CameraManager* m = CameraManager::Instance()) m->Transition(this, _duration, std::move(callback));
}

void ManagedCamera::Transition(float _duration, Engine::CameraBlendStyle _style, Action callback) {
    if (CameraManager* m = CameraManager::Instance())
        m->Transition(this, _duration, _style, std::move(callback));
}

void ManagedCamera::Transition(float _duration, const TransitionCurve& _curve, Action callback) {
    if (CameraManager* m = CameraManager::Instance())
        m->Transition(this, _duration, _curve, std::move(callback));
}

// The speed is passed through unconverted; no duration is worked out here.
void ManagedCamera::TransitionBySpeed(float _speed, Action callback) {
    if (CameraManager* m = CameraManager::Instance()) m->TransitionBySpeed(this, _speed, std::move(callback));
}

void ManagedCamera::TransitionBySpeed(float _speed, float _maxDuration, Action callback) {
    if (CameraManager* m = CameraManager::Instance())
        m->TransitionBySpeed(this, _speed, _maxDuration, std::move(callback));
}

void ManagedCamera::TransitionBySpeed(float _speed, Engine::CameraBlendStyle _style, Action callback) {
    if (CameraManager* m = CameraManager::Instance())
        m->TransitionBySpeed(this, _speed, _style, std::move(callback));
}

void ManagedCamera::TransitionBySpeed(float _speed, float _maxDuration, Engine::CameraBlendStyle _style,
                                      Action callback) {
    if (CameraManager* m = CameraManager::Instance())
        m->TransitionBySpeed(this, _speed, _maxDuration, _style, std::move(callback));
}

void ManagedCamera::TransitionBySpeed(float _speed, const TransitionCurve& _curve, Action callback) {
    if (CameraManager* m = CameraManager::Instance())
        m->TransitionBySpeed(this, _speed, _curve, std::move(callback));
}

void ManagedCamera::TransitionBySpeed(float _speed, float _maxDuration, const TransitionCurve& _curve,
                                      Action callback) {
    if (CameraManager* m = CameraManager::Instance())
        m->TransitionBySpeed(this, _speed, _maxDuration, _curve, std::move(callback));
}

// The manager_ reference is not bound, as Awake sets it at run time.
void ManagedCamera::Bind(Engine::TypeBuilder<ManagedCamera>& b) {
    b.Field("defaultTransition", &ManagedCamera::defaultTransition)
        .Field("activate", &ManagedCamera::activate)
        .Field("stayActivate", &ManagedCamera::stayActivate)
        .Field("setCurrentOnCreation", &ManagedCamera::setCurrentOnCreation)
        .Field("virtualCameraBase", &ManagedCamera::virtualCameraBase);
}

} // namespace VorplexTools::CameraManager
