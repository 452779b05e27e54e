/*
 * Registers the two device components, together with the singleton types they build on.
 */
#include "toolkit/core/device/ToolkitDeviceTypes.h"

#include "platform/reflection/Reflection.h"
#include "toolkit/core/device/AppVersion.h"
#include "toolkit/core/device/Device.h"
#include "toolkit/core/singletons/ToolkitSingletonsTypes.h"

namespace VorplexTools {

void RegisterToolkitDeviceTypes(Engine::Registry& r) {
    // Comes first because both components below name a singleton type as their base.
    RegisterToolkitSingletonsTypes(r);
    r.Component<AppVersion>("AppVersion", "VorplexTools.AppVersion").Base<SingletonAutoInitializeBase>();
    r.Component<Device>("Device", "VorplexTools.Device").Base<SingletonAutoInitializeBase>();
}

} // namespace VorplexTools
