#pragma once
// Declarations read by the remote-settings registry. Attach them in a module's registration
// function:
//
//   r.Component<CustomEventManager>("CustomEventManager")
//       .SharedField("_useCohorte", &CustomEventRemote::_useCohorte)
//       .Attribute(RemoteConfigAttribute{"A/B_Test", "check for the test cohort"})
//       .StaticMethod("OnRemoteConfigsUpdatedExample", &CustomEventManager::OnRemoteConfigsUpdatedExample)
//       .Attribute(OnRemoteConfigsUpdatedAttribute{});
//
// A setting is a shared field (a member of a slot in the current world's shared state) or, for a
// process-wide one, a static field.
#include <string>

namespace VorplexTools::EasyRemoteConfigs {

// Binds a shared or static setting (bool, int, float or text) to a remote-configuration key.
struct RemoteConfigAttribute {
    std::string key;
    std::string description;
};

// Marks a static operation without arguments to be called after every fetch of remote values.
struct OnRemoteConfigsUpdatedAttribute {};

} // namespace VorplexTools::EasyRemoteConfigs
