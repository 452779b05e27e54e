#include "toolkit/remote/ToolkitRemoteTypes.h"

#include "toolkit/core/singletons/ToolkitSingletonsTypes.h"
#include "toolkit/remote/EasyRemoteConfig.h"

#include "platform/reflection/Reflection.h"

namespace VorplexTools {

void RegisterToolkitRemoteTypes(Engine::Registry& r) {
    using namespace EasyRemoteConfigs;
    RegisterToolkitSingletonsTypes(r);
    EasyRemoteConfig::Bind(r.Enum<EasyRemoteConfig::Backends>(
        "Backends", "VorplexTools.EasyRemoteConfigs.EasyRemoteConfig.Backends"));
    // Scene data names a key and a value; the rest is filled in by registration.
    RemoteConfig::Bind(r.Record<RemoteConfig>("RemoteConfig", "VorplexTools.EasyRemoteConfigs.RemoteConfig"));
    EasyRemoteConfig::Bind(
        r.Component<EasyRemoteConfig>("EasyRemoteConfig", "VorplexTools.EasyRemoteConfigs.EasyRemoteConfig"));
}

} // namespace VorplexTools
