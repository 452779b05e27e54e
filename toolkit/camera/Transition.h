#pragma once
// A camera transition: how the view blends when a managed camera becomes current (duration, blend
// style, custom curve). The scene keeps templates of it; the camera manager plays copies, each of
// which calls its callback once the blend time has passed on the unscaled clock.
#include "platform/animation/AnimationCurve.h"
#include "platform/camera/CameraBlend.h"
#include "platform/reflection/Binding.h"
#include "platform/resources/DataAsset.h"
#include "platform/time/Routine.h"

#include <functional>
#include <memory>

namespace VorplexTools::CameraManager {

class CameraManager;
class ManagedCamera;

// A callback without arguments; an empty one is skipped.
using Action = std::function<void()>;
// A curve from 0..1 to 0..1 shaping a custom blend; one without keys is none.
using TransitionCurve = Engine::AnimationCurve;

class Transition : public Engine::DataAsset {
public:
    static void Bind(Engine::TypeBuilder<Transition>& b);
    enum class UpdateDurationTypes { Both = 0, Shorter = 1, Longer = 2 };
    static void Bind(Engine::TypeBuilder<UpdateDurationTypes>& b);

    Transition() = default;
    ~Transition() override;

    static std::unique_ptr<Transition> Create(float _duration, Engine::CameraBlendStyle _style);
    // A custom-style template following `_curve`.
    static std::unique_ptr<Transition> Create(float _duration, const TransitionCurve& _curve);
    // A fresh template with this one's duration, style and curve.
    std::unique_ptr<Transition> Copy() const;

    float Duration() const { return duration; }
    Engine::CameraBlendStyle Style() const { return style; }
    const TransitionCurve& Curve() const { return curve; }

    // Leaves `out` for `in` with this transition's blend; `callback` comes when the blend time has
    // passed (at once when either camera is none or the duration is not positive).
    void Play(ManagedCamera* out, ManagedCamera* in, Action callback);
    // Stops a transition still playing; its callback is called only when `_callback` is set.
    void Kill(bool _callback);
    // Gives the brain's blend in progress a new total time, keeping the share already done.
    void UpdateDuration(float _duration, UpdateDurationTypes type);

    // Share of the blend time elapsed; 1 when done.
    float Progression() const { return progression; }
    bool IsPlaying() const { return progression < 1 && static_cast<bool>(callbackEndBlend); }
    ManagedCamera* ManagedCameraOut() const;
    ManagedCamera* ManagedCameraIn() const;

    void OnLoaded() override;

private:
    Engine::Routine EndBlend(float _duration, Action _callback);
    Engine::BlendDefinition Blend() const;

    float duration = 0.5f;
    Engine::CameraBlendStyle style = Engine::CameraBlendStyle::EaseInOut;
    TransitionCurve curve;

    Engine::Weak<ManagedCamera> managedCameraOut;
    Engine::Weak<ManagedCamera> managedCameraIn;
    Action callback;
    Engine::RoutineHandle callbackEndBlend;
    Engine::Weak<CameraManager> host_; // runs the end-of-blend routine
    float progression = 0;
    bool killed_ = false;
};

// Transition names a member function in the classes that play transitions; this names the type there.
using TransitionTemplate = Transition;

} // namespace VorplexTools::CameraManager
