#include "platform/particles/ParticleTypes.h"

#include "platform/particles/ParticleSystem.h"
#include "platform/reflection/Reflection.h"

namespace Engine {

void RegisterPlatformParticleTypes(Registry& r) {
    r.Enum<ParticleSystem::StopAction>("ParticleSystemStopAction")
        .Value("None", ParticleSystem::StopAction::None)
        .Value("Disable", ParticleSystem::StopAction::Disable)
        .Value("Destroy", ParticleSystem::StopAction::Destroy)
        .Value("Callback", ParticleSystem::StopAction::Callback);
    r.Component<ParticleSystem>("ParticleSystem")
        .Field("duration", &ParticleSystem::duration)
        .Field("loop", &ParticleSystem::loop)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("stopAction", &ParticleSystem::stopAction)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("maxParticles", &ParticleSystem::maxParticles);
}

} // namespace Engine
