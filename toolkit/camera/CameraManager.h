#pragma once
// The camera switchboard on the rendering camera: managed cameras register with it by object name,
// and making one current raises its virtual camera's priority, lowers the previous one's, sets the
// brain's blend for the switch and calls back when the blend time has passed. After every frame it
// applies the running camera shakes to the rendering camera's view.
#include "platform/base/Event.h"
#include "platform/base/SharedState.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/reflection/Binding.h"
#include "toolkit/camera/ManagedCamera.h"
#include "toolkit/camera/Shake.h"
#include "toolkit/camera/Transition.h"
#include "toolkit/core/singletons/Singleton.h"

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace VorplexTools::CameraManager {

class CameraManager : public Singleton<CameraManager> {
public:
    static void Bind(Engine::TypeBuilder<CameraManager>& b);
    // Found on the manager's own object when not set.
    Engine::Weak<Engine::Camera> camera;
    Engine::Weak<Engine::CameraBrain> brain;
    // Used when neither the caller nor the camera gives a transition.
    TransitionTemplate* defaultTransition = nullptr;

    Engine::Camera* Camera();
    Engine::CameraBrain* Brain();
    TransitionTemplate* DefaultTransition() const { return defaultTransition; }
    ManagedCamera* CurrentManagedCamera() const { return currentManagedCamera.Get(); }
    TransitionTemplate* CurrentTransition() const { return currentTransition.get(); }
    // Registered cameras in registration order.
    const std::vector<Engine::Weak<ManagedCamera>>& ManagedCameras() const { return managedCameras; }

    // The camera registered last among those whose object is named `_name`; logs an error when none.
    ManagedCamera* GetManagedCamera(const std::string& _name) const;
    // The camera at `_index` in registration order; logs an error when there is none.
    ManagedCamera* GetManagedCamera(int _index) const;
    void AddManagedCamera(ManagedCamera* managedCamera);
    void RemoveManagedCamera(ManagedCamera* managedCamera);

    // Makes `camera` current with a copy of `_transition` (a default one when none is given).
    void Transition(ManagedCamera* camera, const TransitionTemplate* _transition, Action callback = {});
    void Transition(ManagedCamera* camera, float _duration, Action callback = {});
    void Transition(ManagedCamera* camera, float _duration, Engine::CameraBlendStyle _style,
                    Action callback = {});
    void Transition(ManagedCamera* camera, float _duration, const TransitionCurve& _curve,
                    Action callback = {});

    // The duration follows from the distance the view travels at `_speed` units per second.
    void TransitionBySpeed(ManagedCamera* camera, float _speed, Action callback = {});
    void TransitionBySpeed(ManagedCamera* camera, float _speed, float _maxDuration, Action callback = {});
    void TransitionBySpeed(ManagedCamera* camera, float _speed, Engine::CameraBlendStyle _style,
                           Action callback = {});
    void TransitionBySpeed(ManagedCamera* camera, float _speed, float _maxDuration,
                           Engine::CameraBlendStyle _style, Action callback = {});
    void TransitionBySpeed(ManagedCamera* camera, float _speed, const TransitionCurve& _curve,
                           Action callback = {});
    void TransitionBySpeed(ManagedCamera* camera, float _speed, float _maxDuration,
                           const TransitionCurve& _curve, Action callback = {});

    static constexpr float kNoMaximum = std::numeric_limits<float>::infinity();
    // Distance from this object to the camera's view over `_speed`, at most `_maxDuration`.
    float DurationFromSpeed(ManagedCamera* camera, float _speed, float _maxDuration) const;
    void UpdateCurrentTransitionDuration(float _duration, TransitionTemplate::UpdateDurationTypes type);

    // Plays a copy of `shake` and returns the copy.
    static Engine::Weak<Shake> ShakePlay(const Shake& shake);
    static Engine::Weak<Shake> ShakePlay(Shake::SmoothTypes _smooth, Shake::NoiseTypes _noise,
                                         Engine::Vector3 _moveExtent, Engine::Vector3 _rotateExtent,
                                         float _speed);
    static Engine::Weak<Shake> ShakePlay(Shake::SmoothTypes _smooth, Shake::NoiseTypes _noise,
                                         Engine::Vector3 _moveExtent, Engine::Vector3 _rotateExtent,
                                         float _speed, float _duration);
    static void ShakeStopAll(bool _immediate);
    // The current world's running shakes, oldest first; shared by its managers.
    static const std::vector<std::unique_ptr<Shake>>& Shakes() { return RunningShakes(); }

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    // Applies the running shakes to the camera's view and drops the finished ones.
    void ApplyShakes();
    void HookBrain();

    std::unique_ptr<TransitionTemplate> currentTransition;
    Engine::Weak<ManagedCamera> currentManagedCamera;
    std::vector<Engine::Weak<ManagedCamera>> managedCameras;
    // Counts the transitions started, so a transition started from inside another one's callback
    // is not overwritten when the outer one returns.
    std::uint64_t transitionSerial_ = 0;
    bool warnedNoDefault_ = false;
    Engine::Weak<Engine::CameraBrain> hookedBrain_;
    Engine::ListenerId brainListener_ = 0;

    struct ShakeSlot {
        std::vector<std::unique_ptr<Shake>> shakes;
    };
    static std::vector<std::unique_ptr<Shake>>& RunningShakes() {
        return Engine::SharedState::Current().Get<ShakeSlot>().shakes;
    }
};

} // namespace VorplexTools::CameraManager
