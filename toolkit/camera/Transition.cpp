/*
 * Plays a camera change and reports when its blend time is over. Play installs the blend in the
 * brain, swaps activation and priority of the two cameras, then starts EndBlend on the manager,
 * which tracks progression and calls the callback. Kill and the destructor stop that routine
 * early. Play does not reset progression or killed_, so each playback needs a fresh object, which
 * Copy gives by leaving run state behind.
 */
#include "toolkit/camera/Transition.h"

#include "platform/base/Log.h"
#include "platform/camera/CameraBrain.h"
#include "platform/reflection/Reflection.h"
#include "platform/time/Clock.h"
#include "toolkit/camera/CameraManager.h"
#include "toolkit/camera/ManagedCamera.h"

namespace VorplexTools::CameraManager {

Transition::~Transition() {
    // The routine writes to members of this object, so it must not resume after destruction. The
    // callback is not called here.
    if (CameraManager* host = host_.Get(); host && callbackEndBlend) host->StopRoutine(callbackEndBlend);
}

std::unique_ptr<Transition> Transition::Create(float _duration, Engine::CameraBlendStyle _style) {
    auto t = std::make_unique<Transition>();
    t->duration = _duration;
    t->style = _style;
    return t;
}

std::unique_ptr<Transition> Transition::Create(float _duration, const TransitionCurve& _curve) {
    auto t = std::make_unique<Transition>();
    t->duration = _duration;
    t->style = Engine::CameraBlendStyle::Custom;
    t->curve = _curve;
    return t;
}

std::unique_ptr<Transition> Transition::Copy() const {
    auto t = std::make_unique<Transition>();
    t->SetName(Name());
    t->duration = duration;
    t->style = style;
    t->curve = curve;
    return t;
}

ManagedCamera* Transition::ManagedCameraOut() const {
    return managedCameraOut.Get();
}
ManagedCamera* Transition::ManagedCameraIn() const {
    return managedCameraIn.Get();
}

Engine::BlendDefinition Transition::Blend() const {
    Engine::BlendDefinition blend{style, duration, {}};
    // The curve is captured by value, so the function stays valid after this transition is gone.
    // It is attached whatever the style is.
    if (!curve.Empty()) blend.customCurve = [c = curve](float t) { return c.Evaluate(t); };
    return blend;
}

void Transition::Play(ManagedCamera* out, ManagedCamera* in, Action _callback) {
    managedCameraOut.Reset(out);
    managedCameraIn.Reset(in);
    callback = std::move(_callback);

    CameraManager* manager = CameraManager::Instance();
    // Set before the priorities change below, so that a switch they bring about finds this blend.
    if (manager)
        if (Engine::CameraBrain* brain = manager->Brain()) brain->defaultBlend = Blend();
    // Out before in: when both are the same camera, it ends up active at priority 1 and not
    // switched off at -1.
    if (out) {
        out->Deactivate();
        if (Engine::VirtualCameraBase* v = out->VirtualCameraBase()) v->SetPriority(-1);
    }
    if (in) {
        in->Activate(false);
        if (Engine::VirtualCameraBase* v = in->VirtualCameraBase()) v->SetPriority(1);
    }

    // A blend of no time ends here, as the end-of-blend wait would on its first check.
    if (out && in && duration > 0 && manager) {
        // Remembered so that Kill and the destructor stop the routine on the manager that runs it.
        host_.Reset(manager);
        callbackEndBlend = manager->StartRoutine(EndBlend(duration, callback), "Transition.EndBlend");
        return;
    }
    progression = 1;
    // Last: the callback may start another transition, which releases this one.
    Action done = callback;
    if (done) done();
}

Engine::Routine Transition::EndBlend(float _duration, Action _callback) {
    const double start = Engine::Time::UnscaledTime();
    while (Engine::Time::UnscaledTime() < start + _duration) {
        // Started at 10 with a duration of 2, time 10.5 gives 0.25.
        progression = static_cast<float>((Engine::Time::UnscaledTime() - start) / _duration);
        co_await Engine::NextFrame{};
    }
    progression = 1;
    // Cleared before the callback, so a destructor run from inside it does not stop the routine
    // that is executing.
    callbackEndBlend = {};
    // Last, for the same reason as in Play; the routine's own copy outlives this transition.
    if (_callback) _callback();
}

void Transition::Kill(bool _callback) {
    // A kill leaves progression below 1, so killed_ is what keeps a second Kill from calling the
    // callback again.
    if (progression >= 1 || killed_) return;
    killed_ = true;
    if (CameraManager* host = host_.Get(); host && callbackEndBlend) host->StopRoutine(callbackEndBlend);
    callbackEndBlend = {};
    if (!_callback) return;
    Action done = callback;
    if (done) done();
}

void Transition::UpdateDuration(float _duration, UpdateDurationTypes type) {
    CameraManager* manager = host_.Get() ? host_.Get() : CameraManager::Instance();
    Engine::CameraBrain* brain = manager ? manager->Brain() : nullptr;
    Engine::CameraBlend* blend = brain ? brain->ActiveBlend() : nullptr;
    if (!blend || blend->IsComplete()) return;
    const float remaining = blend->Duration() - blend->TimeInBlend();
    // The new duration is compared with the time left, not the blend's total: 1 second into 4
    // leaves 3, so Shorter with 5 changes nothing.
    if (type == UpdateDurationTypes::Shorter && remaining < _duration) return;
    if (type == UpdateDurationTypes::Longer && remaining > _duration) return;
    // Before SetDuration, as it divides by the old length: 1 of 4 seconds with a new duration of 2
    // becomes 0.5 of 2, still a quarter done.
    blend->SetTimeInBlend(blend->TimeInBlend() / blend->Duration() * _duration);
    blend->SetDuration(_duration);
}

void Transition::OnLoaded() {
    if (Engine::IsValidBlendStyle(style)) return;
    Engine::Debug::LogError("Camera transition \"" + Name() + "\": blend style " +
                            std::to_string(static_cast<int>(style)) +
                            " is not one of 0 to 7; using ease-in-out");
    style = Engine::CameraBlendStyle::EaseInOut;
}

void Transition::Bind(Engine::TypeBuilder<Transition::UpdateDurationTypes>& b) {
    b.Value("Both", Transition::UpdateDurationTypes::Both)
        .Value("Shorter", Transition::UpdateDurationTypes::Shorter)
        .Value("Longer", Transition::UpdateDurationTypes::Longer);
}

// The same three settings that Copy carries over; the other fields are run state.
void Transition::Bind(Engine::TypeBuilder<Transition>& b) {
    b.Field("duration", &Transition::duration)
        .Field("style", &Transition::style)
        .Field("curve", &Transition::curve);
}

} // namespace VorplexTools::CameraManager
