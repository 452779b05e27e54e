#include "toolkit/remote/ToolkitRemoteTypes.h"

#include "toolkit/core/singletons/ToolkitSingletonsTypes.h"
#include "toolkit/remote/EasyRemoteConfig.h"

#include "platform/reflection/Reflection.h"

namespace VorplexTools {

void RegisterToolkitRemoteTypes(Engine::Registry& r) {
    using namespace EasyRemoteConfigs;
    RegisterToolkitSingletonsTypes(r);
    r.Enum<EasyRemoteConfig::Backends>("Backends", "VorplexTools.EasyRemoteConfigs.EasyRemoteConfig.Backends")
        .Value("Analytics", EasyRemoteConfig::Backends::Analytics);
    // Scene data names a key and a value; the rest is filled in by registration.
    r.Record<RemoteConfig>("RemoteConfig", "VorplexTools.EasyRemoteConfigs.RemoteConfig")
        .Field("key", &RemoteConfig::key)
        .Field("description", &RemoteConfig::description)
        .Field("type", &RemoteConfig::type)
        .Field("value", &RemoteConfig::value);
    r.Component<EasyRemoteConfig>("EasyRemoteConfig", "VorplexTools.EasyRemoteConfigs.EasyRemoteConfig")
        .Field("initializeAtStart", &EasyRemoteConfig::initializeAtStart)
        .Field("backend", &EasyRemoteConfig::backend)
        .Field("forceDebug", &EasyRemoteConfig::forceDebug)
        .Field("debugRemoteConfigs", &EasyRemoteConfig::debugRemoteConfigs);
}

} // namespace VorplexTools
