#include "toolkit/core/build/ToolkitBuildTypes.h"

#include "platform/reflection/Reflection.h"
#include "toolkit/core/build/BuildSetting.h"
#include "toolkit/core/singletons/ToolkitSingletonsTypes.h"

namespace VorplexTools {

void RegisterToolkitBuildTypes(Engine::Registry& r) {
    RegisterToolkitSingletonsTypes(r);
    r.Enum<Platforms>("Platforms", "VorplexTools.Platforms")
        .Value("iOs", Platforms::iOs)
        .Value("Android", Platforms::Android);
    r.Enum<BuildTypes>("BuildTypes", "VorplexTools.BuildTypes")
        .Value("Development", BuildTypes::Development)
        .Value("UA", BuildTypes::UA)
        .Value("SoftLaunch", BuildTypes::SoftLaunch)
        .Value("Launch", BuildTypes::Launch);
    r.Record<BuildSettingJSON>("BuildSettingJSON", "VorplexTools.BuildSettingJSON")
        .Field("Platform", &BuildSettingJSON::Platform)
        .Field("BuildType", &BuildSettingJSON::BuildType)
        .Field("VersionNumber", &BuildSettingJSON::VersionNumber)
        .Field("BuildNumber", &BuildSettingJSON::BuildNumber);
    // The build helpers belong to the toolkit core, whose presence they announce.
    r.Asset<BuildSetting>("BuildSetting", "VorplexTools.BuildSetting")
        .Base<SingletonAssetBase>()
        .Attribute(SingletonAssetAttribute("BuildHelpersSetting"))
        .Attribute(ScriptingSymbolAttribute{"VORPLEXCORE"})
        .Field("platform", &BuildSetting::platform)
        .Field("buildType", &BuildSetting::buildType)
        .Field("versionNumber", &BuildSetting::versionNumber)
        .Field("buildNumber", &BuildSetting::buildNumber)
        .Method("Setup", &BuildSetting::Setup, {"platform", "buildType", "versionNumber", "buildNumber"})
        .Attribute(SetupBuildSettingAttribute{})
        .Method("SetupJSON", &BuildSetting::SetupJSON, {"json"})
        .Attribute(SetupBuildSettingJSONAttribute{});
    r.Asset<ScriptingSymbolManaged>("ScriptingSymbolManaged", "VorplexTools.ScriptingSymbolManaged")
        .Base<SingletonAssetBase>()
        .Attribute(SingletonAssetAttribute("ScriptingSymbolManaged"));
}

} // namespace VorplexTools
