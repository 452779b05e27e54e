/*
 * Registers the stop action enum and the particle component, each filled in by the matching
 * ParticleSystem::Bind overload.
 */
#include "platform/particles/ParticleTypes.h"

#include "platform/particles/ParticleSystem.h"
#include "platform/reflection/Reflection.h"

namespace Engine {

void RegisterPlatformParticleTypes(Registry& r) {
    ParticleSystem::Bind(r.Enum<ParticleSystem::StopAction>("ParticleSystemStopAction"));
    ParticleSystem::Bind(r.Component<ParticleSystem>("ParticleSystem"));
}

} // namespace Engine
