/*
 * Checks that the build settings are available as a singleton before any scene loads, and that
 * they can be filled from their text form. The singleton pass has to run before Instance is asked
 * for. SetupJSON turns names into enum values and applies either the whole record or nothing,
 * logging which field was wrong.
 */
#include "tests/support/TestWorld.h"

#include "platform/base/Log.h"
#include "platform/reflection/Reflection.h"
#include "platform/runtime/World.h"
#include "toolkit/core/build/BuildSetting.h"
#include "toolkit/core/build/ToolkitBuildTypes.h"
#include "toolkit/core/singletons/SingletonAsset.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Engine::Testing;
using namespace VorplexTools;

TEST(BuildSetting, LoadsBeforeTheFirstSceneFromItsResource) {
    RegisterToolkitBuildTypes(Registry::Get());
    TestWorld w;
    // The test triggers the loading pass itself; the settings and the managed scripting symbols
    // are both expected from this one call.
    SingletonAssetBase::OnBeforeSceneLoad(w.world());
    BuildSetting* settings = BuildSetting::Instance();
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->Name(), "BuildHelpersSetting");
    EXPECT_EQ(settings->BuildType(), BuildTypes::Development);
    EXPECT_EQ(settings->BuildSymbol(), "VORPLEXBUILD_Development");
    EXPECT_TRUE(ScriptingSymbolManaged::Instance());
    const auto symbols = ScriptingSymbolManaged::Symbols();
    EXPECT_NE(std::find(symbols.begin(), symbols.end(), "VORPLEXCORE"), symbols.end());
}

TEST(BuildSetting, TakesTheTextFormAndRefusesUnknownNames) {
    RegisterToolkitBuildTypes(Registry::Get());
    BuildSetting settings;
    EXPECT_EQ(settings.ToJSON().Platform, "iOs");
    EXPECT_EQ(settings.ToJSON().VersionNumber, "0.0.0");
    // The four texts are platform, build type, version number and build number, in that order.
    ASSERT_TRUE(settings.SetupJSON({"Android", "SoftLaunch", "1.4.2", "57"}));
    EXPECT_EQ(settings.Platform(), Platforms::Android);
    EXPECT_EQ(settings.BuildType(), BuildTypes::SoftLaunch);
    EXPECT_EQ(settings.BuildNumber(), "57");

    std::vector<std::string> errors;
    const ListenerId id = Debug::OnMessage().Add([&](const std::string& m, const std::string&, LogType t) {
        if (t == LogType::Error) errors.push_back(m);
    });
    // Only the platform is unknown here. The build type must still be SoftLaunch afterwards, which
    // shows that names are checked before anything is assigned.
    EXPECT_FALSE(settings.SetupJSON({"Windows", "Launch", "2.0.0", "60"}));
    Debug::OnMessage().Remove(id);
    EXPECT_EQ(settings.BuildType(), BuildTypes::SoftLaunch); // nothing changed
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "BuildSettingJSON: Platform \"Windows\" is not one of iOs, Android"}));

    const TypeInfo* type = Registry::Get().Find<BuildSetting>();
    ASSERT_TRUE(type);
    // Both setup methods must be registered with their attributes, as that is how they are found
    // through reflection.
    EXPECT_TRUE(type->FindMethod("Setup")->GetAttribute<SetupBuildSettingAttribute>());
    EXPECT_TRUE(type->FindMethod("SetupJSON")->GetAttribute<SetupBuildSettingJSONAttribute>());
}
