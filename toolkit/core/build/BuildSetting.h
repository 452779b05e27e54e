#pragma once
// The build's settings, read at start from the resource "BuildHelpersSetting": the platform, the
// kind of build (the ads controller reads it), the version and the build number. Build tooling
// fills them through the methods marked SetupBuildSetting / SetupBuildSettingJSON, the latter from
// the all-text form BuildSettingJSON.
#include "platform/reflection/Binding.h"
#include "toolkit/core/build/ToolkitBuildTypes.h"
#include "toolkit/core/singletons/SingletonAsset.h"

#include <string>
#include <vector>

namespace VorplexTools {

enum class Platforms { iOs = 0, Android = 1 };
void Bind(Engine::TypeBuilder<Platforms>& b);
enum class BuildTypes { Development = 0, UA = 1, SoftLaunch = 2, Launch = 3 };
void Bind(Engine::TypeBuilder<BuildTypes>& b);

// Marks a toolkit module with the scripting symbol that tells a build the module is present.
struct ScriptingSymbolAttribute {
    std::string Value;
};
// Mark the methods that build tooling calls to fill the build settings.
struct SetupBuildSettingAttribute {};
struct SetupBuildSettingJSONAttribute {};

struct BuildSettingJSON {
    static void Bind(Engine::TypeBuilder<BuildSettingJSON>& b);
    std::string Platform = "iOs";
    std::string BuildType = "Development";
    std::string VersionNumber = "0.0.0";
    std::string BuildNumber = "0";
};

class BuildSetting : public SingletonAsset<BuildSetting> {
public:
    static void Bind(Engine::TypeBuilder<BuildSetting>& b);
    // Build tooling defines scripting symbols that begin with this.
    static constexpr const char* SymbolPrefix = "VORPLEXBUILD_";

    Platforms Platform() const { return platform; }
    BuildTypes BuildType() const { return buildType; }
    const std::string& VersionNumber() const { return versionNumber; }
    const std::string& BuildNumber() const { return buildNumber; }

    void Setup(Platforms platform, BuildTypes buildType, std::string versionNumber, std::string buildNumber);
    // Takes the text form; a platform or build type that is not a member name is an error (logged,
    // and nothing changes).
    bool SetupJSON(const BuildSettingJSON& json);
    BuildSettingJSON ToJSON() const;
    // The scripting symbol of this build's type: SymbolPrefix + the type's name.
    std::string BuildSymbol() const;

private:
    Platforms platform = Platforms::iOs;
    BuildTypes buildType = BuildTypes::Development;
    std::string versionNumber = "0.0.0";
    std::string buildNumber = "0";
};

// The project's scripting symbols, kept under the resource "ScriptingSymbolManaged".
class ScriptingSymbolManaged : public SingletonAsset<ScriptingSymbolManaged> {
public:
    static void Bind(Engine::TypeBuilder<ScriptingSymbolManaged>& b);
    // Every symbol that a registered type's ScriptingSymbolAttribute names, in registration order, once each.
    static std::vector<std::string> Symbols();
};

} // namespace VorplexTools
