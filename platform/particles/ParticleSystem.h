#pragma once
// A particle system (the model; drawing comes with the renderer): it plays for its duration on the
// game clock and then stops by itself, unless it loops. Its stop action can destroy or deactivate
// the object that carries it once it has finished.
#include "platform/base/Event.h"
#include "platform/reflection/Binding.h"
#include "platform/runtime/Component.h"

namespace Engine {

class ParticleSystem : public Component {
public:
    static void Bind(Engine::TypeBuilder<ParticleSystem>& b);
    enum class StopAction { None, Disable, Destroy, Callback };
    static void Bind(Engine::TypeBuilder<StopAction>& b);

    float duration = 1.0f; // seconds until a non-looping system has finished
    bool loop = false;
    bool playOnAwake = true;
    StopAction stopAction = StopAction::None;
    Color startColor{1, 1, 1, 1};
    int maxParticles = 100;

    void Play();
    // Stops emitting; a stop by hand does not run the stop action.
    void Stop();
    bool IsPlaying() const { return playing_; }
    float PlayTime() const { return time_; }

    // Raised when the system finishes with the Callback stop action.
    Event<> OnStopped;

    void Awake() override;
    void Update() override;

private:
    bool playing_ = false;
    float time_ = 0;
};

} // namespace Engine
