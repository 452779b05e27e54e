/*
 * Runs a particle system's play time and carries out its stop action. Play starts the time from
 * zero, Update advances it by the clock's delta, and a non-looping system that reaches its
 * duration ends there.
 */
#include "platform/particles/ParticleSystem.h"

#include "platform/reflection/Reflection.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/World.h"
#include "platform/time/Clock.h"

namespace Engine {

void ParticleSystem::Awake() {
    if (playOnAwake) Play();
}

// Also restarts a system that is already playing; there is no resuming after Stop.
void ParticleSystem::Play() {
    playing_ = true;
    time_ = 0;
}

void ParticleSystem::Stop() {
    playing_ = false;
}

void ParticleSystem::Update() {
    if (!playing_) return;
    time_ += GetWorld().GetClock().DeltaTime();
    // With duration 1 and steps of 0.5, the second Update reaches 1.0 and finishes.
    if (loop || time_ < duration) return;
    // Cleared before the action runs, so an OnStopped handler that calls Play really restarts the
    // system.
    playing_ = false;
    switch (stopAction) {
    case StopAction::None:
        break;
    case StopAction::Disable:
        Owner().SetActive(false);
        break;
    case StopAction::Destroy:
        GetWorld().Destroy(&Owner());
        break;
    case StopAction::Callback:
        OnStopped.Raise();
        break;
    }
}

void ParticleSystem::Bind(Engine::TypeBuilder<ParticleSystem::StopAction>& b) {
    b.Value("None", ParticleSystem::StopAction::None)
        .Value("Disable", ParticleSystem::StopAction::Disable)
        .Value("Destroy", ParticleSystem::StopAction::Destroy)
        .Value("Callback", ParticleSystem::StopAction::Callback);
}

void ParticleSystem::Bind(Engine::TypeBuilder<ParticleSystem>& b) {
    b.Field("duration", &ParticleSystem::duration)
        .Field("loop", &ParticleSystem::loop)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("stopAction", &ParticleSystem::stopAction)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("maxParticles", &ParticleSystem::maxParticles);
}

} // namespace Engine
