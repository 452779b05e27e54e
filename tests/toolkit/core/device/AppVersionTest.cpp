/*
 * Checks the version comparison made at start-up and the tracking of the screen ratio, both in
 * running worlds. The version test plays four launches in a row on one data directory, and the
 * "AppVersion" preference is what passes between them, so each block depends on what the block
 * before it left in the store. The ratio test stays in one world and shows that a new screen size
 * is noticed when a frame is stepped, not when the size is set.
 */
#include "tests/support/TestWorld.h"

#include "toolkit/core/device/AppVersion.h"
#include "toolkit/core/device/Device.h"
#include "toolkit/core/device/ToolkitDeviceTypes.h"

#include "platform/prefs/Preferences.h"
#include "platform/reflection/Reflection.h"

#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <utility>
#include <vector>

using namespace Engine;
using namespace Engine::Testing;
using namespace VorplexTools;

namespace {

using Calls = std::vector<std::pair<std::string, std::string>>;

// One launch of the application on a data directory: its own world and preference store, the
// start-up scan, one frame.
class Launch {
public:
    // The order counts: the types are registered and the preference system is added before the
    // scan that compares versions, and an early callback is handed over before that scan so that
    // it really has to wait.
    explicit Launch(const std::filesystem::path& dataDir, Calls* early = nullptr) {
        RegisterToolkitDeviceTypes(Registry::Get());
        world = std::make_unique<World>(WorldSettings{dataDir, {}});
        world->AddSystem<PreferenceSystem>(*world);
        if (early) AppVersion::WhenUpdated([early](auto& p, auto& c) { early->emplace_back(p, c); });
        SingletonAutoInitializeBase::OnBeforeSceneLoad(*world);
        world->Step(1.0f / 60);
    }
    // Runs when the enclosing block closes, so the next launch starts on the directory only after
    // this world has quit.
    ~Launch() { world->Quit(); }

    std::unique_ptr<World> world;
};

} // namespace

TEST(AppVersionTest, TheVersionIsComparedWithThePreviousLaunchOnce) {
    TestWorld w; // for its data directory
    const std::string version = AppVersion::ApplicationVersion();
    EXPECT_TRUE(std::regex_match(version, std::regex(R"(\d+\.\d+\.\d+)"))) << version;
    // "0.0.0" is what a launch without a stored key reports as its previous version, so the real
    // version must differ from it for the checks below to mean anything.
    ASSERT_NE(version, "0.0.0");

    {
        // Declared before the launch so that it outlives the world: the callback writes into it
        // through a bare pointer.
        Calls early;
        Launch first(w.dataDir(), &early);
        EXPECT_TRUE(AppVersion::State().hasBeenUpdated) << "no key yet: the first launch counts as an update";
        EXPECT_EQ(AppVersion::State().previousVersion, "0.0.0");
        EXPECT_EQ(AppVersion::State().currentVersion, version);
        EXPECT_EQ(early, (Calls{{"0.0.0", version}})) << "a callback given before creation waits for it";
        EXPECT_EQ(Preferences::GetString("AppVersion"), version);
    }
    {
        Launch second(w.dataDir());
        EXPECT_FALSE(AppVersion::State().hasBeenUpdated);
        EXPECT_EQ(AppVersion::State().previousVersion, version);
        Calls late;
        AppVersion::WhenUpdated([&](auto& p, auto& c) { late.emplace_back(p, c); });
        EXPECT_TRUE(late.empty()) << "no update, no call";
        Preferences::SetString("AppVersion", "0.0.9"); // as an older build would have left it
    }
    {
        Launch third(w.dataDir());
        EXPECT_TRUE(AppVersion::State().hasBeenUpdated);
        Calls late;
        AppVersion::WhenUpdated([&](auto& p, auto& c) { late.emplace_back(p, c); });
        EXPECT_EQ(late, (Calls{{"0.0.9", version}})) << "called at once after creation";
        // The version key goes with the rest, so the fourth launch again reports an update from
        // 0.0.0, as the first did.
        Preferences::DeleteAll(); // the save store clearing the whole store
    }
    {
        Launch fourth(w.dataDir());
        EXPECT_TRUE(AppVersion::State().hasBeenUpdated);
        EXPECT_EQ(AppVersion::State().previousVersion, "0.0.0");
    }
}

TEST(DeviceTest, TurningTheScreenRaisesOnRatioChangedOnceAtTheNextFrame) {
    RegisterToolkitDeviceTypes(Registry::Get());
    TestWorld w;
    // Set before the scan, so the first ratio is width over height of this size, about 0.46, and
    // the first frame has no change to report.
    w->GetScreen().SetSize(540, 1170);
    SingletonAutoInitializeBase::OnBeforeSceneLoad(w.world());
    ASSERT_NE(Device::Instance(), nullptr);
    EXPECT_FLOAT_EQ(Device::Ratio(), 540.0f / 1170.0f);

    int changes = 0;
    const ListenerId id = Device::OnRatioChanged().Add([&] { ++changes; });
    w.Step();
    EXPECT_EQ(changes, 0);
    w->GetScreen().SetSize(1170, 540);
    EXPECT_EQ(changes, 0) << "measured in the frame";
    // Three frames for one change: the count must stay at 1, so the event follows the change and
    // not the frame.
    w.Step(3);
    EXPECT_EQ(changes, 1);
    EXPECT_FLOAT_EQ(Device::Ratio(), 1170.0f / 540.0f);

    // A height of zero gives no usable ratio; the last good one, about 2.17, is kept and no event
    // is raised.
    w->GetScreen().SetSize(0, 0); // a minimised window
    w.Step();
    EXPECT_EQ(changes, 1);
    EXPECT_FLOAT_EQ(Device::Ratio(), 1170.0f / 540.0f);
    Device::OnRatioChanged().Remove(id);
}
