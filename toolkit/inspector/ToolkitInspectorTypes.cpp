/*
 * Registers the inspector's settings asset and window component, each under a short and a full
 * name.
 */
#include "toolkit/inspector/ToolkitInspectorTypes.h"

#include "toolkit/core/singletons/ToolkitSingletonsTypes.h"
#include "toolkit/inspector/Settings.h"
#include "toolkit/inspector/VelkorGUI.h"

#include "platform/reflection/Reflection.h"

namespace VorplexTools {

void RegisterToolkitInspectorTypes(Engine::Registry& r) {
    // Brings in the singleton types too, so one call covers both sets.
    RegisterToolkitSingletonsTypes(r);
    using namespace Velkor;
    Settings::Bind(r.Asset<Settings>("VelkorSettings", "VorplexTools.Velkor.Settings"));
    VelkorGUI::Bind(r.Component<VelkorGUI>("VelkorGUI", "VorplexTools.Velkor.VelkorGUI"));
}

} // namespace VorplexTools
