#include "platform/particles/ParticleSystem.h"

#include "platform/runtime/SceneObject.h"
#include "platform/runtime/World.h"
#include "platform/time/Clock.h"

namespace Engine {

void ParticleSystem::Awake() {
    if (playOnAwake) Play();
}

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
    if (loop || time_ < duration) return;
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

} // namespace Engine
