#pragma once
// A virtual camera known to the camera manager by its object's name. It registers itself on
// creation, and asks the manager to make it current with any of the transition forms.
#include "platform/camera/VirtualCameraBase.h"
#include "platform/reflection/Binding.h"
#include "platform/runtime/Component.h"
#include "toolkit/camera/Transition.h"

#include <limits>

namespace VorplexTools::CameraManager {

class ManagedCamera : public Engine::Component {
public:
    static void Bind(Engine::TypeBuilder<ManagedCamera>& b);
    // Used when this camera is made current without a transition; the manager's when none.
    TransitionTemplate* defaultTransition = nullptr;
    bool activate = true;
    // Keeps the object (and its virtual camera) live while another camera is current.
    bool stayActivate = false;
    bool setCurrentOnCreation = false;
    // Found on the same object when not set.
    Engine::Weak<Engine::VirtualCameraBase> virtualCameraBase;

    Engine::VirtualCameraBase* VirtualCameraBase() const { return virtualCameraBase.Get(); }

    // Runs OnActivate and activates the object unless already activated (always with `force`).
    void Activate(bool force = false);
    // Runs OnDeactivate and, unless `stayActivate`, deactivates the object, when activated.
    void Deactivate();

    // This camera's default transition, else the manager's.
    void Transition(Action callback = {});
    void Transition(const TransitionTemplate* _transition, Action callback = {});
    void Transition(float _duration, Action callback = {});
    void Transition(float _duration, Engine::CameraBlendStyle _style, Action callback = {});
    void Transition(float _duration, const TransitionCurve& _curve, Action callback = {});
    void TransitionBySpeed(float _speed, Action callback = {});
    void TransitionBySpeed(float _speed, float _maxDuration, Action callback = {});
    void TransitionBySpeed(float _speed, Engine::CameraBlendStyle _style, Action callback = {});
    void TransitionBySpeed(float _speed, float _maxDuration, Engine::CameraBlendStyle _style,
                           Action callback = {});
    void TransitionBySpeed(float _speed, const TransitionCurve& _curve, Action callback = {});
    void TransitionBySpeed(float _speed, float _maxDuration, const TransitionCurve& _curve,
                           Action callback = {});

    // Finds the virtual camera on the same object; subclasses also fill their own kind's field.
    virtual void Reset();

protected:
    virtual void OnActivate() {}
    virtual void OnDeactivate() {}

    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Weak<CameraManager> manager_;
};

} // namespace VorplexTools::CameraManager
