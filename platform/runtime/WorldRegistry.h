#pragma once
// The world's shared state: one value per type, made on first use and destroyed with the world.
// Singleton instances, remote-bound settings and events that many components share live here
// rather than in statics, so that they end with their world and two worlds never see each other's.
//
//   struct CohortState { bool useCohorte = false; Engine::Event<> updateRemote; };
//   world.Shared().Get<CohortState>().updateRemote.Raise();
//
// While the world is current its registry is SharedState::Current() (platform/base/SharedState.h).
#include "platform/base/SharedState.h"
#include "platform/runtime/WorldSystem.h"

namespace Engine {

class WorldRegistry final : public WorldSystem, public SharedState {
public:
    WorldRegistry() = default;
};

} // namespace Engine
