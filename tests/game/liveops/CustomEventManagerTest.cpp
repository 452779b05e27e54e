/*
 * Drives CustomEventManager among the game's managers and compares what reaches the analytics, the
 * preference store and the remote-update listeners. EventsFixture holds a world on a 0.1-second
 * step; a test calls Build() once to add the managers, steps the world to start them, then calls
 * an operation and reads the events sent since a noted index. The timers live in the manager while
 * it runs and in the store between runs, so the tests set both. The remote values arrive after a
 * chosen delay, which decides whether the cohort label is fixed before or after them.
 */
#include "tests/support/TestWorld.h"

#include "game/core/SaveManager.h"
#include "game/core/StateManager.h"
#include "game/liveops/CustomEventManager.h"
#include "game/liveops/GameLiveopsTypes.h"
#include "game/liveops/TestRemoteScript.h"

#include "platform/analytics/AnalyticsService.h"
#include "platform/analytics/RemoteConfigService.h"
#include "platform/base/Log.h"
#include "platform/prefs/Preferences.h"
#include "platform/ui/Text.h"
#include "toolkit/remote/EasyRemoteConfig.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Engine;
using namespace Engine::Testing;
using VorplexTools::EasyRemoteConfigs::EasyRemoteConfig;

namespace {

// The managers of the game scene on a manual clock, with the remote configuration arriving after
// `remoteDelay` unscaled seconds (none: never).
struct EventsFixture : ::testing::Test {
    TestWorld tw{0.1f};
    PreferenceStore& store = tw->AddSystem<PreferenceSystem>(tw.world()).Store();
    AnalyticsService& analytics = tw->AddSystem<AnalyticsService>(tw.world());
    StateManager* state = nullptr;
    SaveManager* save = nullptr;
    CustomEventManager* events = nullptr;
    EasyRemoteConfig* remote = nullptr;

    EventsFixture() { RegisterGameLiveopsTypes(Registry::Get()); }

    // Call it once, before the first step. An empty delay is passed on as it is, which leaves the
    // values configured but undelivered.
    void Build(std::map<std::string, std::string> remoteValues = {},
               std::optional<double> remoteDelay = 1.0) {
        RemoteConfigSettings settings;
        settings.values = std::move(remoteValues);
        settings.readyDelay = remoteDelay;
        tw->AddSystem<RemoteConfigService>(tw.world(), std::move(settings));
        World::CreationBatch batch(tw.world());
        state = tw.Create("StateManager")->AddComponent<StateManager>();
        save = tw.Create("SaveManager")->AddComponent<SaveManager>();
        events = tw.Create("CustomEventManager")->AddComponent<CustomEventManager>();
        remote = tw.Create("EasyRemoteConfig")->AddComponent<EasyRemoteConfig>();
        remote->initializeAtStart = true;
    }

    // "id {fields}" per design event since `from`, with field values in their JSON form (3 is an
    // int, 3.0 a float).
    std::vector<std::string> Sent(std::size_t from = 0) const {
        std::vector<std::string> out;
        // `from` is a count of events taken before a call, so the result holds just what was sent
        // since then.
        for (std::size_t i = from; i < analytics.Events().size(); ++i) {
            const AnalyticsEvent& e = analytics.Events()[i];
            std::string fields;
            for (const auto& f : e.fields.Items()) {
                if (!fields.empty()) fields += ",";
                fields += f.name + "=" +
                          std::visit(
                              [](const auto& v) -> std::string {
                                  using T = std::decay_t<decltype(v)>;
                                  // Compile-time branches, since the bodies fit only their own
                                  // type. The bool needs its own, or std::to_string would print 1
                                  // for true, and the f in front of a float tells 3, an int, from
                                  // f3, a float of the same value.
                                  if constexpr (std::is_same_v<T, std::string>)
                                      return "\"" + v + "\"";
                                  else if constexpr (std::is_same_v<T, bool>)
                                      return v ? "true" : "false";
                                  else if constexpr (std::is_same_v<T, float>)
                                      return "f" + Format(v);
                                  else
                                      return std::to_string(v);
                              },
                              f.value);
            }
            out.push_back(e.id + "{" + fields + "}");
        }
        return out;
    }
    static std::string Format(float v) {
        char buf[32];
        // %g keeps six significant digits and drops trailing zeros, so 0.1 added up five times
        // still prints as 0.5, and 3.0 prints as 3.
        std::snprintf(buf, sizeof buf, "%g", v);
        return buf;
    }
};

} // namespace

TEST_F(EventsFixture, EveryOperationSendsItsEventWithTheFieldsInOrder) {
    Build();
    // One step of 0.1 s starts the manager but stays short of the 1 s remote delay, so the cohort
    // label in the events is Basic.
    tw.Step();
    struct Case {
        const char* name;
        std::function<void(CustomEventManager&)> call;
        std::vector<std::string> expected;
    };
    const std::string c = "a/b_test_cohorte=\"Basic\",";
    const std::vector<Case> cases = {
        {"level start",
         [](auto& m) { m.SetCustomLevelStart(); },
         {"customevent_level_start{" + c + "level_number_=3}"}},
        {"level finish",
         [](auto& m) { m.SetCustomLevelFinished("Stand_01"); },
         {"customevent_level_finish{" + c +
              "finished_techno_research_=true,build/purchase_zone_id=\"Stand_01\",timeSpent_Levelnumber=f1.5,"
              "techlevel=3}",
          "customevent_level_start{" + c + "level_number_=3}"}},
        {"tech start",
         [](auto& m) { m.SetTechTierStart(); },
         {"custom_techTier_start{" + c + "techlevel=3}"}},
        {"tech purchased",
         [](auto& m) { m.SetTechTierPurchased(); },
         {"custom_techTier_finish{" + c + "techlevel=3,timeSpent_techlevelnumber=f2.5}",
          "custom_techTier_start{" + c + "techlevel=3}"}},
        {"location start",
         [](auto& m) { m.SetLocationStart(); },
         {"custom_location_start{" + c + "location_number=2}"}},
        {"location finished",
         [](auto& m) { m.SetLocationFinished(); },
         {"custom_location_finished{" + c + "location_number=2,timeSpent_locationnumber=f4.5}"}},
        {"dig start",
         [](auto& m) { m.SetStartDigMiniGame(); },
         {"custom_MG_finish {" + c + "level_number=3,timeSpent_MG=f0.5,actionAmountCount=1,NameMG_=\"Dig\"}",
          "custom_MG_start{" + c + "level_number=3,NameMG_=\"Dig\"}"}},
        {"dig finish",
         [](auto& m) { m.SetFinishedDigMiniGame(); },
         {"custom_MG_finish {" + c +
          "level_number=3,timeSpent_MG=f0.5,actionAmountCount=0,NameMG_=\"Dig\"}"}},
        {"sieve start",
         [](auto& m) { m.SetStartSieveMiniGame(); },
         {"custom_MG_finish {" + c +
              "level_number=3,timeSpent_MG=f0.5,actionAmountCount=1,NameMG_=\"Sieve\"}",
          "custom_MG_start{" + c + "level_number=3,NameMG_=\"Sieve\"}"}},
        {"sieve finish",
         [](auto& m) { m.SetFinishedSieveMiniGame(); },
         {"custom_MG_finish {" + c +
          "level_number=3,timeSpent_MG=f0.5,actionAmountCount=0,NameMG_=\"Sieve\"}"}},
        {"melt start",
         [](auto& m) { m.SetStartMeltMiniGame(); },
         {"custom_MG_finish {" + c + "level_number=3,timeSpent_MG=f0.5,actionAmountCount=1,NameMG_=\"Melt\"}",
          "custom_MG_start{" + c + "level_number=3,NameMG_=\"Melt\"}"}},
        {"melt finish",
         [](auto& m) { m.SetFinishedMeltMiniGame(); },
         {"custom_MG_finish {" + c +
          "level_number=3,timeSpent_MG=f0.5,actionAmountCount=0,NameMG_=\"Melt\"}"}},
        {"zone",
         [](auto& m) { m.SetZoneInteractStarted("Converter"); },
         {"custom_MG_finish {" + c + "level_number=3,zone_id=\"Converter\"}"}},
    };
    for (const Case& k : cases) {
        // The two numbers differ so that a mix-up shows: 3 is the stored level number, sent as
        // level and as tech level, and 2 is the location.
        store.SetInt("LevelNumber", 3);
        // Setting the location also restarts the mini-game counters, so each start above counts 1
        // and each finish 0, whatever the earlier cases did.
        save->SetLevel(2);
        // Cleared because a location or tier start takes its timer from the store; a case must not
        // inherit a time saved by an earlier one.
        store.SetFloat("TechLevelTimer", 0);
        store.SetFloat("LevelTimer", 0);
        // Four different times, so that an event reading the wrong timer fails: the level sends
        // 1.5, the tier 2.5, the location 4.5 and a mini-game 0.5.
        events->levelNumberTimer = 1.5f;
        events->techtimer = 2.5f;
        events->levelTimer = 4.5f;
        events->interactionTimer = 0.5f;
        events->playerInteract = false;
        const std::size_t from = analytics.Events().size();
        k.call(*events);
        EXPECT_EQ(Sent(from), k.expected) << k.name;
    }
}

TEST_F(EventsFixture, FinishesResetTheirTimersAndStoreThePersistentOnes) {
    Build();
    tw.Step();
    events->levelNumberTimer = 3;
    events->SetCustomLevelFinished("TechTable");
    EXPECT_EQ(events->levelNumberTimer, 0);

    events->levelTimer = 8;
    events->SetLocationFinished();
    EXPECT_EQ(events->levelTimer, 0);
    // The location and tier times are kept in the store as well; the default of -1 tells a stored
    // 0 from a key that was not written.
    EXPECT_EQ(store.GetFloat("LevelTimer", -1), 0);

    store.SetFloat("TechLevelTimer", 6);
    events->SetTechTierStart();
    EXPECT_EQ(events->techtimer, 6) << "the tier goes on from the stored time";
    events->SetTechTierPurchased();
    EXPECT_EQ(events->techtimer, 0);
    EXPECT_EQ(store.GetFloat("TechLevelTimer", -1), 0);

    // A start marks the player as interacting, the condition for the interaction timer to grow;
    // the finish clears both.
    events->SetStartMeltMiniGame();
    EXPECT_TRUE(events->playerInteract);
    events->interactionTimer = 2;
    events->SetFinishedMeltMiniGame();
    EXPECT_FALSE(events->playerInteract);
    EXPECT_EQ(events->interactionTimer, 0);
}

TEST_F(EventsFixture, MiniGameStartsReportTheRunSoFarFirst) {
    Build();
    state->ChangeState(GameState::GAME);
    tw.Step();
    // A shorter form than Sent(): a field the event lacks is left out of the text, since Find
    // gives null for it. The id custom_MG_finish ends in a space, hence the two spaces in the
    // expected texts.
    const auto ids = [&](std::size_t from) {
        std::vector<std::string> out;
        for (std::size_t i = from; i < analytics.Events().size(); ++i) {
            const AnalyticsEvent& e = analytics.Events()[i];
            const AnalyticsValue* name = e.fields.Find("NameMG_");
            const AnalyticsValue* time = e.fields.Find("timeSpent_MG");
            const AnalyticsValue* count = e.fields.Find("actionAmountCount");
            const AnalyticsValue* zone = e.fields.Find("zone_id");
            std::string s = e.id + (name ? " " + std::get<std::string>(*name) : "") +
                            (zone ? " zone " + std::get<std::string>(*zone) : "");
            if (time) s += " t=" + Format(std::get<float>(*time));
            if (count) s += " n=" + std::to_string(std::get<std::int32_t>(*count));
            out.push_back(s);
        }
        return out;
    };

    std::size_t from = analytics.Events().size();
    events->SetStartDigMiniGame(); // the river
    tw.Step(5);                    // 0.5 s of digging
    // A second start without a finish closes the first run: the counter is raised before the
    // finish goes out, so it reads 1 and then 2, with the 0.5 s dug in between. The timer then
    // restarts from 0.
    events->SetStartDigMiniGame(); // the river again
    EXPECT_EQ(ids(from),
              (std::vector<std::string>{"custom_MG_finish  Dig t=0 n=1", "custom_MG_start Dig",
                                        "custom_MG_finish  Dig t=0.5 n=2", "custom_MG_start Dig"}));
    EXPECT_FALSE(events->digMiniActivate);

    tw.Step(3);
    from = analytics.Events().size();
    // Three steps after the restart give 0.3 s. A finish leaves the counter at 2, and the sieve
    // counts on its own from 1, with the timer already cleared.
    events->SetFinishedDigMiniGame(); // the sieve starts
    events->SetStartSieveMiniGame();
    EXPECT_EQ(ids(from),
              (std::vector<std::string>{"custom_MG_finish  Dig t=0.3 n=2", "custom_MG_finish  Sieve t=0 n=1",
                                        "custom_MG_start Sieve"}));

    from = analytics.Events().size();
    // A zone event reuses the mini-game finish id but carries neither a time nor a count.
    events->SetZoneInteractStarted("Smelter");
    events->SetZoneInteractStarted("Smelter");
    EXPECT_EQ(ids(from),
              (std::vector<std::string>{"custom_MG_finish  zone Smelter", "custom_MG_finish  zone Smelter"}));

    save->SetLevel(1);
    EXPECT_EQ(save->GetDigMini() + save->GetSieveMini(), 0) << "counters restart with each location";
}

TEST_F(EventsFixture, TimersGrowOnlyWhileInPlay) {
    Build();
    tw.Step(3);
    // Set so that the interaction timer is free to grow and the game state alone holds it back.
    events->playerInteract = true;
    for (GameState outside : {GameState::MENU, GameState::SUCCESS, GameState::FAIL}) {
        state->ChangeState(outside);
        tw.Step(4);
        EXPECT_EQ(
            events->levelNumberTimer + events->levelTimer + events->techtimer + events->interactionTimer, 0)
            << ToString(outside);
    }
    state->ChangeState(GameState::GAME);
    // Ten steps make 1 s. After playerInteract is cleared, five more bring the location time to
    // 1.5 and leave the interaction time at 1.
    tw.Step(10);
    EXPECT_NEAR(events->levelNumberTimer, 1.0f, 1e-4);
    EXPECT_NEAR(events->levelTimer, 1.0f, 1e-4);
    EXPECT_NEAR(events->techtimer, 1.0f, 1e-4);
    EXPECT_NEAR(events->interactionTimer, 1.0f, 1e-4);
    events->playerInteract = false;
    tw.Step(5);
    EXPECT_NEAR(events->interactionTimer, 1.0f, 1e-4);
    EXPECT_NEAR(events->levelTimer, 1.5f, 1e-4);
}

TEST_F(EventsFixture, QuittingStoresTheLocationAndTierTimersForTheNextLaunch) {
    Build();
    tw.Step();
    events->levelTimer = 12.5f;
    events->techtimer = 3.25f;
    tw->Quit();
    EXPECT_FLOAT_EQ(store.GetFloat("LevelTimer", -1), 12.5f);
    EXPECT_FLOAT_EQ(store.GetFloat("TechLevelTimer", -1), 3.25f);
    // Cleared so that 12.5 can come back only from the store.
    events->levelTimer = 0;
    events->SetLocationStart();
    EXPECT_FLOAT_EQ(events->levelTimer, 12.5f);
}

TEST(CustomEventManagerLaunches, ALaunchThatStaysInTheMenuKeepsTheStoredTimers) {
    RegisterGameLiveopsTypes(Registry::Get());
    TestWorld first; // only for a data directory that outlives the launches
    const std::filesystem::path dataDir = first.dataDir() / "launches";
    // One launch of the game's managers on `dataDir`; with `play`, 2 s in a location and a tier.
    auto launch = [&](bool play) {
        // Each launch has a world of its own, and the preferences kept in the shared directory
        // carry the timers from one to the next.
        WorldSettings settings;
        settings.dataDir = dataDir;
        std::filesystem::create_directories(dataDir);
        World world(settings);
        world.GetClock().SetSimulatedWall(kTestEpoch, 0);
        world.AddSystem<PreferenceSystem>(world);
        world.AddSystem<AnalyticsService>(world);
        Scene& scene = world.CreateScene("Game");
        StateManager* state = nullptr;
        CustomEventManager* events = nullptr;
        {
            World::CreationBatch batch(world);
            state = world.CreateObject("StateManager", nullptr, &scene)->AddComponent<StateManager>();
            world.CreateObject("SaveManager", nullptr, &scene)->AddComponent<SaveManager>();
            events =
                world.CreateObject("CustomEventManager", nullptr, &scene)->AddComponent<CustomEventManager>();
        }
        // One second before play, which must not count: the first launch still ends at 2.
        world.StepFrames(2, 0.5f);
        if (play) {
            state->ChangeState(GameState::GAME);
            events->SetLocationStart();
            events->SetTechTierStart();
            world.StepFrames(4, 0.5f);
        }
        const std::pair<float, float> timers{events->levelTimer, events->techtimer};
        world.Quit();
        return timers;
    };
    EXPECT_EQ(launch(true), std::make_pair(2.0f, 2.0f));
    // If this launch stored idle timers of 0 on quitting, the 2 s would be lost and the third
    // launch would end at 2 instead of 4.
    launch(false); // the main menu only
    EXPECT_EQ(launch(true), std::make_pair(4.0f, 4.0f)) << "the third launch goes on from the first";
}

TEST_F(EventsFixture, TheFirstFetchFiresUpdateRemoteTwiceButTheCohortLabelStaysForTheRun) {
    Build({{"A/B_Test", "True"}, {"Test Remote", "5"}}, 1.0);
    std::vector<std::string> heard;
    // Each entry records the cohort as seen when the event fires, so the list also shows that the
    // new value is set before the listeners are told.
    CustomEventManager::Remote(tw.world()).updateRemote.Add(
        [&] { heard.push_back(CustomEventManager::cohorte() ? "test" : "basic"); });
    std::vector<std::string> log;
    const ListenerId logId = Debug::OnMessage().Add([&](const std::string& m, const std::string&, LogType) {
        if (m.find("remote configs are fetched") != std::string::npos ||
            m.find("Example Called") != std::string::npos)
            log.push_back(m);
    });
    auto* panel = tw.Create("TestRemoteScript")->AddComponent<TestRemoteScript>();
    auto* cohorteLabel = tw.Create("Cohorte", &panel->Owner())->AddComponent<Text>();
    auto* testLabel = tw.Create("TestRemote", &panel->Owner())->AddComponent<Text>();
    panel->cohorte.Reset(cohorteLabel);
    panel->testremote.Reset(testLabel);

    // The first step is at 0.1 s, before the fetch: the level start event goes out and the label
    // is fixed from the defaults.
    tw.Step();
    ASSERT_FALSE(analytics.Events().empty());
    EXPECT_EQ(analytics.Events().front().id, "customevent_level_start");
    EXPECT_EQ(events->_playerCohorte, "Basic");
    EXPECT_EQ(cohorteLabel->GetText(), "BASIC Cohorte");
    EXPECT_EQ(testLabel->GetText(), "0");
    EXPECT_TRUE(heard.empty());

    // Brings the time to 1.1 s, past the delay of 1. The update callback and the fetched callback
    // both run, and each fires updateRemote, which makes two entries.
    tw.Advance(1.0);
    Debug::OnMessage().Remove(logId);
    EXPECT_TRUE(CustomEventManager::cohorte());
    EXPECT_EQ(CustomEventManager::test(), 5);
    EXPECT_EQ(heard, (std::vector<std::string>{"test", "test"}));
    EXPECT_EQ(log, (std::vector<std::string>{"OnRemoteConfigsUpdatedExample Called",
                                             "Do something when the remote configs are fetched"}));
    EXPECT_EQ(cohorteLabel->GetText(), "No Tech Tree Cohorte");
    EXPECT_EQ(testLabel->GetText(), "5");

    // The value is now the test cohort, but events keep the label fixed at the start, so one run
    // reports one cohort.
    events->SetCustomLevelStart();
    EXPECT_EQ(std::get<std::string>(*analytics.Events().back().fields.Find("a/b_test_cohorte")), "Basic");

    // Delivered within the call: the third entry is there without another step.
    RemoteConfigService::Current()->Update({{"A/B_Test", "False"}});
    EXPECT_EQ(heard.size(), 3u) << "later updates fire it once, from the update callback";
    EXPECT_FALSE(CustomEventManager::cohorte());
}

TEST_F(EventsFixture, AFetchDoneBeforeTheFirstFrameSetsTheLabelAndFiresAtOnce) {
    // A delay of 0 has the values ready when the manager starts, so the label is fixed from them,
    // unlike with the delay of 1 above.
    Build({{"A/B_Test", "true"}}, 0.0);
    int heard = 0;
    CustomEventManager::Remote(tw.world()).updateRemote.Add([&] { ++heard; });
    tw.Step();
    EXPECT_EQ(heard, 2);
    EXPECT_EQ(events->_playerCohorte, "NoTechStation");
}

TEST_F(EventsFixture, WithoutARemoteConfigurationTheBasicCohortStays) {
    // The values are configured but not delivered, and 20 s of waiting leaves the defaults in
    // force.
    Build({{"A/B_Test", "True"}}, std::nullopt);
    int heard = 0;
    CustomEventManager::Remote(tw.world()).updateRemote.Add([&] { ++heard; });
    tw.Advance(20);
    EXPECT_FALSE(CustomEventManager::cohorte());
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(events->_playerCohorte, "Basic");
}
