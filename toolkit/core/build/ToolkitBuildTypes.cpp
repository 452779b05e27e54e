/*
 * Registers the build settings, their enums and text form, and the scripting-symbol asset, each
 * type supplying its own description through Bind.
 */
#include "toolkit/core/build/ToolkitBuildTypes.h"

#include "platform/reflection/Reflection.h"
#include "toolkit/core/build/BuildSetting.h"
#include "toolkit/core/singletons/ToolkitSingletonsTypes.h"

namespace VorplexTools {

void RegisterToolkitBuildTypes(Engine::Registry& r) {
    // Must come first, since both assets below name SingletonAssetBase as their base.
    RegisterToolkitSingletonsTypes(r);
    // The enums precede BuildSetting, which has fields of these types.
    Bind(r.Enum<Platforms>("Platforms", "VorplexTools.Platforms"));
    Bind(r.Enum<BuildTypes>("BuildTypes", "VorplexTools.BuildTypes"));
    BuildSettingJSON::Bind(r.Record<BuildSettingJSON>("BuildSettingJSON", "VorplexTools.BuildSettingJSON"));
    // The build helpers belong to the toolkit core, whose presence they announce.
    BuildSetting::Bind(r.Asset<BuildSetting>("BuildSetting", "VorplexTools.BuildSetting"));
    ScriptingSymbolManaged::Bind(
        r.Asset<ScriptingSymbolManaged>("ScriptingSymbolManaged", "VorplexTools.ScriptingSymbolManaged"));
}

} // namespace VorplexTools
