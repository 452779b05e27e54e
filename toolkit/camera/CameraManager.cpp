/*
 * Blends the view between managed cameras and lays the running shakes over the result. Each
 * duration, curve and speed overload narrows down to the template form of Transition, which plays
 * a private copy and then records the new current camera. Played shakes wait in a list shared by
 * the world's managers until ApplyShakes multiplies them into the view, driven by the brain's
 * update event or, without an enabled brain, by LateUpdate. HookBrain must have run before the
 * event can reach ApplyShakes, so Awake, Start and LateUpdate each call it.
 */
#include "toolkit/camera/CameraManager.h"

#include "platform/base/Log.h"
#include "platform/reflection/Reflection.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/World.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <sstream>

namespace VorplexTools::CameraManager {

// Searches again whenever the weak reference is empty, so a component added later is still found.
// The result can be null, and ApplyShakes checks for that.
Engine::Camera* CameraManager::Camera() {
    if (!camera.Get()) camera.Reset(Owner().GetComponent<Engine::Camera>());
    return camera.Get();
}

Engine::CameraBrain* CameraManager::Brain() {
    if (!brain.Get()) brain.Reset(Owner().GetComponent<Engine::CameraBrain>());
    return brain.Get();
}

// ---------------------------------------------------------------- registry of cameras

ManagedCamera* CameraManager::GetManagedCamera(const std::string& _name) const {
    // Walks from the newest registration back, so the latest of several cameras sharing a name
    // wins; entries whose camera is gone are skipped.
    for (auto it = managedCameras.rbegin(); it != managedCameras.rend(); ++it)
        if (ManagedCamera* c = it->Get(); c && c->Owner().Name() == _name) return c;
    Engine::Debug::LogError("Unable to find camera " + _name + "!", this);
    return nullptr;
}

ManagedCamera* CameraManager::GetManagedCamera(int _index) const {
    // An index in range can still hold a camera that is gone; that ends in the same error as an
    // index out of range.
    if (_index >= 0 && _index < static_cast<int>(managedCameras.size()))
        if (ManagedCamera* c = managedCameras[static_cast<std::size_t>(_index)].Get()) return c;
    Engine::Debug::LogError("Unable to find camera at index " + std::to_string(_index) + "!", this);
    return nullptr;
}

void CameraManager::AddManagedCamera(ManagedCamera* managedCamera) {
    if (managedCamera) managedCameras.emplace_back(managedCamera);
}

void CameraManager::RemoveManagedCamera(ManagedCamera* managedCamera) {
    // Erases the first match only, so a camera added twice stays listed once. Later cameras move
    // down one index.
    auto it = std::find_if(managedCameras.begin(), managedCameras.end(),
                           [&](const Engine::Weak<ManagedCamera>& c) { return c.Raw() == managedCamera; });
    if (it != managedCameras.end()) managedCameras.erase(it);
}

// ---------------------------------------------------------------- transitions

void CameraManager::Transition(ManagedCamera* camera, const TransitionTemplate* _transition,
                               Action callback) {
    // Asking for the camera that is already current changes nothing, and the callback is not
    // called.
    if (camera == currentManagedCamera.Get()) return;
    // The interrupted transition ends without calling its callback.
    if (currentTransition) currentTransition->Kill(false);
    // No template from the caller: the manager's own default, and the warning only without one.
    const TransitionTemplate* chosen = _transition ? _transition : defaultTransition;
    if (!chosen && !warnedNoDefault_) {
        warnedNoDefault_ = true;
        Engine::Debug::LogWarning("Camera manager \"" + Owner().Path() +
                                      "\" has no default transition; blending 0.5 s ease-in-out",
                                  this);
    }
    // Playing keeps its state in the copy, so the template stays reusable and may be destroyed
    // after this call. The default-constructed one carries the 0.5 s ease-in-out named in the
    // warning.
    currentTransition = chosen ? chosen->Copy() : std::make_unique<TransitionTemplate>();
    // Say this call takes 5. If Play calls the callback at once and that starts another
    // transition, the counter reads 6 afterwards, and this call must leave the current camera
    // alone.
    const std::uint64_t serial = ++transitionSerial_;
    ManagedCamera* out = currentManagedCamera.Get();
    currentTransition->Play(out, camera, std::move(callback));
    if (serial == transitionSerial_) {
        currentManagedCamera.Reset(camera);
        return;
    }
    // A callback called from inside Play has already made another camera current, leaving from the
    // camera current before this one: this camera must not stay raised beside it.
    if (camera && camera != currentManagedCamera.Get()) {
        // Deactivate leaves an object with stayActivate live, so the priority has to be lowered as
        // well.
        camera->Deactivate();
        if (Engine::VirtualCameraBase* v = camera->VirtualCameraBase()) v->SetPriority(-1);
    }
}

void CameraManager::Transition(ManagedCamera* camera, float _duration, Action callback) {
    Transition(camera, _duration, Engine::CameraBlendStyle::EaseInOut, std::move(callback));
}

void CameraManager::Transition(ManagedCamera* camera, float _duration, Engine::CameraBlendStyle _style,
                               Action callback) {
    // The temporary only has to last for the call, since the manager plays its own copy.
    const auto t = TransitionTemplate::Create(_duration, _style);
    Transition(camera, t.get(), std::move(callback));
}

void CameraManager::Transition(ManagedCamera* camera, float _duration, const TransitionCurve& _curve,
                               Action callback) {
    const auto t = TransitionTemplate::Create(_duration, _curve);
    Transition(camera, t.get(), std::move(callback));
}

void CameraManager::TransitionBySpeed(ManagedCamera* camera, float _speed, Action callback) {
    // An infinite maximum leaves the duration at distance over speed.
    TransitionBySpeed(camera, _speed, kNoMaximum, Engine::CameraBlendStyle::EaseInOut, std::move(callback));
}

void CameraManager::TransitionBySpeed(ManagedCamera* camera, float _speed, float _maxDuration,
                                      Action callback) {
    TransitionBySpeed(camera, _speed, _maxDuration, Engine::CameraBlendStyle::EaseInOut, std::move(callback));
}

void CameraManager::TransitionBySpeed(ManagedCamera* camera, float _speed, Engine::CameraBlendStyle _style,
                                      Action callback) {
    TransitionBySpeed(camera, _speed, kNoMaximum, _style, std::move(callback));
}

void CameraManager::TransitionBySpeed(ManagedCamera* camera, float _speed, float _maxDuration,
                                      Engine::CameraBlendStyle _style, Action callback) {
    Transition(camera, DurationFromSpeed(camera, _speed, _maxDuration), _style, std::move(callback));
}

void CameraManager::TransitionBySpeed(ManagedCamera* camera, float _speed, const TransitionCurve& _curve,
                                      Action callback) {
    TransitionBySpeed(camera, _speed, kNoMaximum, _curve, std::move(callback));
}

void CameraManager::TransitionBySpeed(ManagedCamera* camera, float _speed, float _maxDuration,
                                      const TransitionCurve& _curve, Action callback) {
    Transition(camera, DurationFromSpeed(camera, _speed, _maxDuration), _curve, std::move(callback));
}

float CameraManager::DurationFromSpeed(ManagedCamera* camera, float _speed, float _maxDuration) const {
    // Written as a negation so that NaN is caught along with zero and negative speeds.
    if (!(_speed > 0)) {
        // No speed would mean a blend that never ends.
        std::ostringstream message;
        message << "Camera transition speed must be positive, got " << _speed
                << "; the transition takes its maximum duration";
        Engine::Debug::LogWarning(message.str(), this);
        // An infinite maximum cannot serve as a duration, so it becomes 0, as does a negative one.
        return std::isfinite(_maxDuration) ? std::max(0.0f, _maxDuration) : 0.0f;
    }
    // Measured from this object's present position, not from the outgoing camera. Without a target
    // camera the distance is 0.
    const Engine::Vector3 from = GetTransform().Position();
    Engine::Vector3 to = from;
    if (camera) {
        Engine::VirtualCameraBase* v = camera->VirtualCameraBase();
        to = v ? v->WorldPosition() : camera->GetTransform().Position();
    }
    // A distance of 30 at speed 10 gives 3 s; with a maximum of 2 it gives 2 s.
    return std::min(glm::distance(from, to) / _speed, _maxDuration);
}

void CameraManager::UpdateCurrentTransitionDuration(float _duration,
                                                    TransitionTemplate::UpdateDurationTypes type) {
    if (currentTransition) currentTransition->UpdateDuration(_duration, type);
}

// ---------------------------------------------------------------- shakes

Engine::Weak<Shake> CameraManager::ShakePlay(const Shake& shake) {
    std::unique_ptr<Shake> copy = shake.Copy();
    copy->Initialize();
    // Moving the owning pointer into the list does not move the shake, so this reference stays
    // good until ApplyShakes erases it.
    Engine::Weak<Shake> running(copy.get());
    RunningShakes().push_back(std::move(copy));
    return running;
}

Engine::Weak<Shake> CameraManager::ShakePlay(Shake::SmoothTypes _smooth, Shake::NoiseTypes _noise,
                                             Engine::Vector3 _moveExtent, Engine::Vector3 _rotateExtent,
                                             float _speed) {
    return ShakePlay(*Shake::Create(_smooth, _noise, _moveExtent, _rotateExtent, _speed));
}

Engine::Weak<Shake> CameraManager::ShakePlay(Shake::SmoothTypes _smooth, Shake::NoiseTypes _noise,
                                             Engine::Vector3 _moveExtent, Engine::Vector3 _rotateExtent,
                                             float _speed, float _duration) {
    return ShakePlay(*Shake::Create(_smooth, _noise, _moveExtent, _rotateExtent, _speed, _duration));
}

// Stopping removes nothing from the list; ApplyShakes drops each shake once it reports being done.
void CameraManager::ShakeStopAll(bool _immediate) {
    for (auto& s : RunningShakes())
        s->Stop(_immediate);
}

void CameraManager::ApplyShakes() {
    Engine::Camera* view = Camera();
    Engine::Matrix4 m(1.0f);
    auto& shakes = GetWorld().Shared().Get<ShakeSlot>().shakes;
    // Counting down lets an entry be erased without skipping its neighbour.
    for (std::size_t i = shakes.size(); i-- > 0;) {
        m = m * shakes[i]->ComputeMatrix();
        if (shakes[i]->IsDone()) {
            shakes.erase(shakes.begin() + static_cast<std::ptrdiff_t>(i));
            // Clears the override left from earlier frames; if other shakes remain, it is set
            // again below.
            if (view) view->ResetWorldToCameraMatrix();
        }
    }
    // Flips z ahead of the shakes: a point at local (0, 0, 5) becomes (0, 0, -5), then the oldest
    // shake applies first.
    m = m * glm::scale(Engine::Matrix4(1.0f), Engine::Vector3(1, 1, -1));
    // Rebuilt from the transform each time, so offsets do not pile up over frames.
    if (!shakes.empty() && view) view->SetWorldToCameraMatrix(m * GetTransform().WorldToLocalMatrix());
}

// ---------------------------------------------------------------- frame

void CameraManager::HookBrain() {
    Engine::CameraBrain* b = Brain();
    if (!b || hookedBrain_.Get() == b) return;
    // A listener left on the previous brain would apply the shakes a second time.
    if (Engine::CameraBrain* old = hookedBrain_.Get()) old->OnCameraUpdated().Remove(brainListener_);
    // The shakes go on top of the pose the brain has just written for this frame.
    brainListener_ = b->OnCameraUpdated().Add([this](Engine::CameraBrain&) { ApplyShakes(); }, this);
    hookedBrain_.Reset(b);
}

void CameraManager::Awake() {
    Camera();
    HookBrain();
}

void CameraManager::Start() {
    HookBrain();
}

void CameraManager::LateUpdate() {
    // Repeated each frame to follow a brain added or replaced at run time; it returns early when
    // the brain is unchanged.
    HookBrain();
    // Without a working brain nobody announces the final pose; apply the shakes here.
    Engine::CameraBrain* b = hookedBrain_.Get();
    if (!b || !b->IsActiveAndEnabled()) ApplyShakes();
}

void CameraManager::OnDestroy() {
    // The listener captures this manager, so it must not outlive it.
    if (Engine::CameraBrain* b = hookedBrain_.Get()) b->OnCameraUpdated().Remove(brainListener_);
    // The world's shakes end with its last manager.
    if (GetWorld().FindAll<CameraManager>(true).empty()) GetWorld().Shared().Get<ShakeSlot>().shakes.clear();
}

void CameraManager::Bind(Engine::TypeBuilder<CameraManager>& b) {
    // Only the configurable references are bound; the current camera, transition and registrations
    // are run-time state.
    b.Field("camera", &CameraManager::camera)
        .Field("brain", &CameraManager::brain)
        .Field("defaultTransition", &CameraManager::defaultTransition);
}

} // namespace VorplexTools::CameraManager
