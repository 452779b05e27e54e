#pragma once
// Declarations read by the remote-settings registry. Attach them in a module's registration
// function:
//
//   r.Component<CustomEventManager>("CustomEventManager")
//       .StaticField("_useCohorte", &CustomEventManager::_useCohorte)
//       .Attribute(RemoteConfigAttribute{"A/B_Test", "Uncheck to use basic cohorte, check for test new
//       version"}) .StaticMethod("OnRemoteConfigsUpdatedExample",
//       &CustomEventManager::OnRemoteConfigsUpdatedExample) .Attribute(OnRemoteConfigsUpdatedAttribute{});
#include <string>

namespace VorplexTools::EasyRemoteConfigs {

// Binds a static setting (bool, int, float or text) to a remote-configuration key.
struct RemoteConfigAttribute {
    std::string key;
    std::string description;
};

// Marks a static operation without arguments to be called after every fetch of remote values.
struct OnRemoteConfigsUpdatedAttribute {};

} // namespace VorplexTools::EasyRemoteConfigs
