/*
 * Drives the remote configuration component through a stepped test world and checks what reaches
 * the settings, the analytics events, the log and the callbacks. Three demo settings are
 * registered by reflection under remote keys; the fixture adds a service holding the remote values
 * and a component that matches them by key. The component starts during a step, so a test sets its
 * flags and overrides before the first one. Update callbacks reach the fixture through a global
 * pointer that it sets and clears.
 */
#include "tests/support/TestWorld.h"

#include "toolkit/core/build/BuildSetting.h"
#include "toolkit/remote/EasyRemoteConfig.h"
#include "toolkit/remote/RemoteConfigAttribute.h"
#include "toolkit/remote/ToolkitRemoteTypes.h"

#include "platform/analytics/AnalyticsService.h"
#include "platform/analytics/RemoteConfigService.h"
#include "platform/base/Log.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Engine::Testing;
using namespace VorplexTools::EasyRemoteConfigs;

namespace {

// The update callback is a static method without arguments, so it reaches the running test's trace
// through this pointer. Outside a fixture's lifetime it is null and nothing is recorded.
std::vector<std::string>* g_trace = nullptr;

// The settings live in the world's slot: each test's world starts from the defaults.
struct DemoSlot {
    bool useTest = false;
    std::int32_t every = 30;
    float ratio = 0.5f;
};
struct DemoSettings {
    static DemoSlot& Values() { return SharedState::Current().Get<DemoSlot>(); }
    // Records the value seen at the moment of the call, so a trace entry also shows whether the
    // settings were written before the callback ran.
    static void Updated() {
        if (g_trace) g_trace->push_back("updated useTest=" + std::string(Values().useTest ? "1" : "0"));
    }
};

// An attribute belongs to the member added just before it, so the order of this chain matters. The
// order of the shared fields is also the order the tests expect in remoteConfigs, the events and
// the log. A remote key need not match its field name: "InterEvery" fills every.
void RegisterDemo() {
    VorplexTools::RegisterToolkitRemoteTypes(Registry::Get());
    Registry::Get()
        .Record<DemoSettings>("DemoSettings", "Tests.Remote.DemoSettings")
        .SharedField("useTest", &DemoSlot::useTest)
        .Attribute(RemoteConfigAttribute{"A/B_Test", "test cohort"})
        .SharedField("every", &DemoSlot::every)
        .Attribute(RemoteConfigAttribute{"InterEvery", "spacing"})
        .SharedField("ratio", &DemoSlot::ratio)
        .Attribute(RemoteConfigAttribute{"Ratio", "a float"})
        .StaticMethod("Updated", &DemoSettings::Updated)
        .Attribute(OnRemoteConfigsUpdatedAttribute{});
}

struct RemoteFixture : ::testing::Test {
    TestWorld tw;
    std::vector<std::string> trace;
    std::vector<std::string> log;
    ListenerId logId = 0;
    // Initialised from tw, so it must stay declared after it.
    AnalyticsService& analytics = tw->AddSystem<AnalyticsService>(tw.world());

    RemoteFixture() {
        RegisterDemo();
        g_trace = &trace;
        logId = Debug::OnMessage().Add([this](const std::string& m, const std::string&, LogType type) {
            // Keeps only messages that begin with the component's prefix, so that logging from
            // other systems cannot upset the exact comparisons.
            if (m.rfind("[EasyRemoteConfig]", 0) == 0)
                log.push_back(std::string(LogTypeName(type)) + " " + m);
        });
    }
    // The listener captures this, and log is destroyed before tw because it is declared later.
    // Removing the listener here keeps messages from the world's teardown from being written to a
    // dead vector.
    ~RemoteFixture() override {
        Debug::OnMessage().Remove(logId);
        g_trace = nullptr;
    }

    // With a delay of 0.5 the values arrive after half a second, with 0 within the first steps,
    // and with an empty optional they do not arrive.
    RemoteConfigService& AddRemote(std::map<std::string, std::string> values, std::optional<double> delay,
                                   std::string abId = "", std::string abVariant = "") {
        RemoteConfigSettings s;
        s.values = std::move(values);
        s.readyDelay = delay;
        s.abTestId = std::move(abId);
        s.abTestVariantId = std::move(abVariant);
        return tw->AddSystem<RemoteConfigService>(tw.world(), std::move(s));
    }
    EasyRemoteConfig* AddRegistry(bool initializeAtStart = true) {
        auto* r = tw.Create("EasyRemoteConfig")->AddComponent<EasyRemoteConfig>();
        r->initializeAtStart = initializeAtStart;
        return r;
    }
    std::vector<std::string> DesignIds() const {
        std::vector<std::string> ids;
        for (const auto& e : analytics.Events())
            ids.push_back(e.id);
        return ids;
    }
};

} // namespace

TEST_F(RemoteFixture, AFetchFillsTheSettingsReportsThemAndCallsBackInOrder) {
    AddRemote({{"A/B_Test", "True"}, {"Ratio", "0.25"}}, 0.5, "exp1", "B");
    EasyRemoteConfig* remote = AddRegistry();
    remote->WhenRemoteConfigFetched([&] { trace.push_back("once"); });
    // This step starts the component: the settings are collected, but their values are still half
    // a second away.
    tw.Step();
    ASSERT_EQ(remote->remoteConfigs.size(), 3u);
    EXPECT_EQ(remote->remoteConfigs[0].key, "A/B_Test");
    EXPECT_EQ(remote->remoteConfigs[1].key, "InterEvery");
    EXPECT_EQ(log, std::vector<std::string>{
                       "log [EasyRemoteConfig] Initialize on Analytics with 3 remote configs"});
    EXPECT_FALSE(remote->isRemoteConfigFetched);
    EXPECT_FALSE(DemoSettings::Values().useTest);

    tw.Advance(0.5);
    EXPECT_TRUE(remote->isRemoteConfigFetched);
    EXPECT_TRUE(DemoSettings::Values().useTest);
    EXPECT_FLOAT_EQ(DemoSettings::Values().ratio, 0.25f);
    EXPECT_EQ(DemoSettings::Values().every, 30);
    // InterEvery has no remote value, so its current 30 is reported. Texts go out as received,
    // "True" staying "True", and the A/B test entry follows the settings.
    EXPECT_EQ(DesignIds(), (std::vector<std::string>{"EasyRemoteConfig:RemoteConfigs:A/B_Test:True",
                                                     "EasyRemoteConfig:RemoteConfigs:InterEvery:30",
                                                     "EasyRemoteConfig:RemoteConfigs:Ratio:0.25",
                                                     "EasyRemoteConfig:ABTesting:exp1:B"}));
    // The update callback runs before the one-shot and already sees the new value.
    EXPECT_EQ(trace, (std::vector<std::string>{"updated useTest=1", "once"}));
    EXPECT_EQ(std::vector<std::string>(log.begin() + 1, log.end()),
              (std::vector<std::string>{
                  "log [EasyRemoteConfig] Remote configs fetched", "log [EasyRemoteConfig] A/B_Test -> True",
                  "log [EasyRemoteConfig] InterEvery -> 30", "log [EasyRemoteConfig] Ratio -> 0.25"}));

    // Later callbacks run at once; a later update runs the update callbacks again, not the one-shots.
    trace.clear();
    remote->WhenRemoteConfigFetched([&] { trace.push_back("late"); });
    // Only A/B_Test is in this update. "once" does not reappear in the trace, because the
    // one-shots were cleared after the first fetch.
    RemoteConfigService::Current()->Update({{"A/B_Test", "false"}});
    EXPECT_EQ(trace, (std::vector<std::string>{"late", "updated useTest=0"}));
    EXPECT_FLOAT_EQ(DemoSettings::Values().ratio, 0.25f) << "an absent key rewrites the setting with its own value";
    EXPECT_TRUE(remote->whenRemoteConfigFetched.empty());
}

TEST_F(RemoteFixture, AConfigurationReadyBeforeInitialisationIsTakenAtOnce) {
    RemoteConfigService& service = AddRemote({{"InterEvery", "45"}}, 0.0);
    // Updating the service before the component exists makes the configuration ready early, so
    // initialisation finds it there.
    service.Update({{"InterEvery", "45"}});
    EasyRemoteConfig* remote = AddRegistry();
    tw.Step();
    EXPECT_TRUE(remote->isRemoteConfigFetched);
    EXPECT_EQ(DemoSettings::Values().every, 45);
    EXPECT_EQ(trace.size(), 1u) << "the ready check and the subscription do not both run the first time";
    remote->Initialize();
    service.Update({{"InterEvery", "50"}});
    // One run from the first step, one from the repeated Initialize and one from the update make
    // 3; a second subscription would make 4.
    EXPECT_EQ(trace.size(), 3u) << "initialising again does not subscribe twice";
}

TEST_F(RemoteFixture, AValueThatDoesNotParseKeepsTheSettingButTravelsAsText) {
    AddRemote({{"InterEvery", "soon"}, {"A/B_Test", "maybe"}}, 0.0);
    EasyRemoteConfig* remote = AddRegistry();
    tw.Step(2);
    // Neither "soon" as an integer nor "maybe" as a bool parses, so both defaults stay while the
    // entry keeps the raw text.
    EXPECT_EQ(DemoSettings::Values().every, 30);
    EXPECT_FALSE(DemoSettings::Values().useTest);
    EXPECT_EQ(remote->Find("InterEvery")->value, "soon");
    const auto ids = DesignIds();
    EXPECT_NE(std::find(ids.begin(), ids.end(), "EasyRemoteConfig:RemoteConfigs:InterEvery:soon"), ids.end());
    EXPECT_NE(
        std::find(log.begin(), log.end(),
                  "warning [EasyRemoteConfig] InterEvery: \"soon\" is not a valid Int; the setting keeps 30"),
        log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "log [EasyRemoteConfig] InterEvery -> soon"), log.end());
}

TEST_F(RemoteFixture, ForceDebugTakesTheLocalOverridesByExactKey) {
    AddRemote({{"A/B_Test", "True"}}, 0.0);
    EasyRemoteConfig* remote = AddRegistry();
    remote->forceDebug = true;
    RemoteConfig every;
    every.key = "InterEvery";
    every.value = "12";
    // Differs from the registered key only in case, so useTest staying false shows that the match
    // is case-sensitive.
    RemoteConfig wrongCase;
    wrongCase.key = "a/b_test";
    wrongCase.value = "True";
    RemoteConfig later;
    later.key = "InterEvery";
    later.value = "99";
    remote->debugRemoteConfigs = {every, wrongCase, later};
    bool once = false;
    remote->WhenRemoteConfigFetched([&] { once = true; });
    tw.Step(3);
    EXPECT_EQ(DemoSettings::Values().every, 12) << "the first matching override wins";
    EXPECT_FALSE(DemoSettings::Values().useTest)
        << "no exact override: the default stays, the remote source is not read";
    EXPECT_TRUE(once);
    EXPECT_TRUE(remote->isRemoteConfigFetched);
    // Debug values are not reported to analytics, though the one-shot still runs.
    EXPECT_TRUE(analytics.Events().empty());
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "log [EasyRemoteConfig] Initialize on DEBUG with 3 remote configs");
}

TEST_F(RemoteFixture, AConfigurationThatNeverArrivesLeavesTheDefaultsAndTheWaitersWaiting) {
    AddRemote({{"A/B_Test", "True"}}, std::nullopt);
    EasyRemoteConfig* remote = AddRegistry();
    bool once = false;
    remote->WhenRemoteConfigFetched([&] { once = true; });
    tw.Advance(30);
    EXPECT_FALSE(once);
    EXPECT_FALSE(DemoSettings::Values().useTest);
    EXPECT_TRUE(trace.empty());
    // The callback stays queued; it is neither dropped nor run with the defaults.
    EXPECT_EQ(remote->whenRemoteConfigFetched.size(), 1u);
}

TEST_F(RemoteFixture, WithoutInitializeAtStartNothingIsRegistered) {
    AddRemote({}, 0.0);
    EasyRemoteConfig* remote = AddRegistry(false);
    tw.Step(2);
    EXPECT_TRUE(remote->remoteConfigs.empty());
    EXPECT_FALSE(remote->isRemoteConfigFetched);
    // The service has had two steps to become ready, so this call completes the fetch itself,
    // without another step.
    remote->Initialize();
    EXPECT_TRUE(remote->isRemoteConfigFetched);
}

TEST(EasyRemoteConfigModule, AnnouncesItsScriptingSymbol) {
    // There is no fixture here to register the types.
    VorplexTools::RegisterToolkitRemoteTypes(Engine::Registry::Get());
    const auto symbols = VorplexTools::ScriptingSymbolManaged::Symbols();
    EXPECT_NE(std::find(symbols.begin(), symbols.end(), "EASYREMOTECONFIG"), symbols.end());
}
