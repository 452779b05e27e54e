/*
 * Holds the build settings and converts them between enum values and text. Text comes in through
 * SetupJSON, which checks the names and then hands over to Setup; ToJSON and BuildSymbol go the
 * other way through the same name tables. Symbols gathers scripting symbols from the attributes of
 * registered types, and the Bind functions describe the types to the registry.
 */
#include "toolkit/core/build/BuildSetting.h"

#include "platform/base/Log.h"
#include "platform/reflection/Reflection.h"

#include <algorithm>

namespace VorplexTools {

// Replaces all four settings at once and checks none of them; name checking belongs to SetupJSON.
void BuildSetting::Setup(Platforms p, BuildTypes type, std::string version, std::string build) {
    platform = p;
    buildType = type;
    versionNumber = std::move(version);
    buildNumber = std::move(build);
}

namespace {
// Each name's position must equal its enumerator's value, because both tables are indexed by the
// enum: SoftLaunch is 2, so it must stay at index 2. A new enumerator needs an entry here and in
// its Bind function.
constexpr const char* kPlatformNames[] = {"iOs", "Android"};
constexpr const char* kBuildTypeNames[] = {"Development", "UA", "SoftLaunch", "Launch"};

// The match is exact, including case: "iOs" gives index 0, while "ios" fails. On failure out keeps
// its old value.
template <typename E, std::size_t N>
bool ParseName(const std::string& text, const char* const (&names)[N], E& out) {
    for (std::size_t i = 0; i < N; ++i)
        if (text == names[i]) {
            out = static_cast<E>(i);
            return true;
        }
    return false;
}

// A value read from data may lie outside the members.
template <typename E, std::size_t N> std::string NameOf(E value, const char* const (&names)[N]) {
    // A negative value turns into a very large unsigned one, so the single comparison catches both
    // ends. With four names, 2 gives "SoftLaunch", 7 gives "7" and -1 gives "-1".
    const auto i = static_cast<std::size_t>(value);
    return i < N ? names[i] : std::to_string(static_cast<int>(value));
}

// Builds the list for error messages, such as "iOs, Android".
template <std::size_t N> std::string Members(const char* const (&names)[N]) {
    std::string m;
    for (const char* n : names)
        m += (m.empty() ? "" : ", ") + std::string(n);
    return m;
}
} // namespace

bool BuildSetting::SetupJSON(const BuildSettingJSON& json) {
    Platforms p{};
    BuildTypes type{};
    bool ok = true;
    if (!ParseName(json.Platform, kPlatformNames, p)) {
        Engine::Debug::LogError("BuildSettingJSON: Platform \"" + json.Platform + "\" is not one of " +
                                Members(kPlatformNames));
        ok = false;
    }
    // Checked even when the platform has already failed, so one call reports both mistakes.
    if (!ParseName(json.BuildType, kBuildTypeNames, type)) {
        Engine::Debug::LogError("BuildSettingJSON: BuildType \"" + json.BuildType + "\" is not one of " +
                                Members(kBuildTypeNames));
        ok = false;
    }
    if (!ok) return false;
    Setup(p, type, json.VersionNumber, json.BuildNumber);
    return true;
}

BuildSettingJSON BuildSetting::ToJSON() const {
    BuildSettingJSON j;
    j.Platform = NameOf(platform, kPlatformNames);
    j.BuildType = NameOf(buildType, kBuildTypeNames);
    j.VersionNumber = versionNumber;
    j.BuildNumber = buildNumber;
    return j;
}

// For a SoftLaunch build this gives "VORPLEXBUILD_SoftLaunch".
std::string BuildSetting::BuildSymbol() const {
    return SymbolPrefix + NameOf(buildType, kBuildTypeNames);
}

std::vector<std::string> ScriptingSymbolManaged::Symbols() {
    std::vector<std::string> out;
    for (const auto& type : Engine::Registry::Get().Types())
        for (const auto& a : type->attributes)
            if (const auto* s = std::any_cast<ScriptingSymbolAttribute>(&a))
                if (std::find(out.begin(), out.end(), s->Value) == out.end()) out.push_back(s->Value);
    return out;
}

void Bind(Engine::TypeBuilder<Platforms>& b) {
    b.Value("iOs", Platforms::iOs).Value("Android", Platforms::Android);
}

void Bind(Engine::TypeBuilder<BuildTypes>& b) {
    b.Value("Development", BuildTypes::Development)
        .Value("UA", BuildTypes::UA)
        .Value("SoftLaunch", BuildTypes::SoftLaunch)
        .Value("Launch", BuildTypes::Launch);
}

void BuildSettingJSON::Bind(Engine::TypeBuilder<BuildSettingJSON>& b) {
    b.Field("Platform", &BuildSettingJSON::Platform)
        .Field("BuildType", &BuildSettingJSON::BuildType)
        .Field("VersionNumber", &BuildSettingJSON::VersionNumber)
        .Field("BuildNumber", &BuildSettingJSON::BuildNumber);
}

void BuildSetting::Bind(Engine::TypeBuilder<BuildSetting>& b) {
    // The position of an attribute matters: those before the fields describe the type, where
    // Symbols finds the scripting symbol, while the two Setup markers each follow the method they
    // mark.
    b.Base<SingletonAssetBase>()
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
}

void ScriptingSymbolManaged::Bind(Engine::TypeBuilder<ScriptingSymbolManaged>& b) {
    b.Base<SingletonAssetBase>().Attribute(SingletonAssetAttribute("ScriptingSymbolManaged"));
}

} // namespace VorplexTools
