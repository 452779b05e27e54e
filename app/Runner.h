#pragma once
#include "platform/analytics/RemoteConfigService.h"

namespace Engine {
class World;
}

namespace Placer {

int RunMain(int argc, char** argv);

// The platform services a run's world needs: preferences, the UI, touches on objects, analytics,
// the remote configuration, audio (silent when headless) and the audio clip loader.
void InstallServices(Engine::World& world, bool headless, Engine::RemoteConfigSettings remote);

} // namespace Placer
