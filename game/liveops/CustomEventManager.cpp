/*
 * Turns moments of play into analytics events and keeps the timers that go into them. Update adds
 * frame time to the timers, the start and finish methods read them together with counters from the
 * save, and Send passes the result to the analytics service. A finish sends its time before
 * clearing the timer, so that order matters in each of them. The location and tier timers also
 * live in the save, which Start reads and quitting writes, so they continue across launches.
 */
#include "game/liveops/CustomEventManager.h"

#include "game/core/SaveManager.h"
#include "game/core/StateManager.h"
#include "game/liveops/TestRemoteScript.h"

#include "platform/analytics/AnalyticsService.h"
#include "platform/base/Log.h"
#include "platform/reflection/Reflection.h"
#include "platform/time/Clock.h"
#include "toolkit/remote/EasyRemoteConfig.h"
#include "toolkit/remote/RemoteConfigAttribute.h"

#include <cassert>

using Engine::AnalyticsFields;

namespace {
// The scene must hold a SaveManager before any event method runs; the assert checks this only in
// builds that keep asserts.
SaveManager& Save() {
    SaveManager* save = SaveManager::Instance();
    assert(save && "the scene needs a SaveManager for the game events");
    return *save;
}
} // namespace

void CustomEventManager::Awake() {
    // Makes this object the receiver of the mini-game finish calls declared by MiniGameRunReporter
    // and overridden in this class.
    MiniGameRunReporter::Install(this, this);
}

void CustomEventManager::Start() {
    // Fixed for the whole run: a later fetch changes the setting, not the label.
    _playerCohorte = Remote(GetWorld())._useCohorte ? "NoTechStation" : "Basic";
    // Quitting stores both timers; a launch that never starts a location or a tier must store them
    // as they were, not the zeros they start at.
    levelTimer = Save().GetLevelTimer();
    techtimer = Save().GetTechLevelTimer();
    // Comes after _playerCohorte is set, because Fields() copies the label into the event; sent
    // earlier, the event would carry an empty one.
    SetCustomLevelStart();
    if (auto* remote = VorplexTools::EasyRemoteConfigs::EasyRemoteConfig::Instance())
        remote->WhenRemoteConfigFetched([] {
            // The callback captures nothing, so it does not depend on this manager still existing
            // when the fetch ends; Remote() looks up the current world's settings at that time.
            Remote().updateRemote.Raise();
            Engine::Debug::Log("Do something when the remote configs are fetched");
        });
}

void CustomEventManager::Update() {
    StateManager* state = StateManager::Instance();
    if (!state || state->CurrentState != GameState::GAME) return;
    const float dt = Engine::Time::DeltaTime();
    levelNumberTimer += dt;
    levelTimer += dt;
    techtimer += dt;
    if (playerInteract) interactionTimer += dt;
}

void CustomEventManager::OnApplicationQuit() {
    // Asks for the instance directly, since Save() would assert if the SaveManager is already gone
    // at quit; the timers are then left unstored.
    SaveManager* save = SaveManager::Instance();
    if (!save) return;
    save->SetTechLevelTimer(techtimer);
    save->SetLevelTimer(levelTimer);
}

AnalyticsFields CustomEventManager::Fields() const {
    AnalyticsFields fields;
    fields.Add(kCohorteField, _playerCohorte);
    return fields;
}

void CustomEventManager::Send(const std::string& eventId, const AnalyticsFields& fields) {
    // Without a current service the event is dropped, not queued, and the callers still reset
    // their timers.
    if (Engine::AnalyticsService* analytics = Engine::AnalyticsService::Current())
        analytics->SendDesignEvent(eventId, fields);
}

// ---------------------------------------------------------------- levels and tiers

void CustomEventManager::SetCustomLevelStart() {
    Send("customevent_level_start", Fields().Add("level_number_", Save().GetLevelNumber()));
}

void CustomEventManager::SetCustomLevelFinished(const std::string& name) {
    Send("customevent_level_finish", Fields()
                                         .Add("finished_techno_research_", true)
                                         .Add("build/purchase_zone_id", name)
                                         .Add("timeSpent_Levelnumber", levelNumberTimer)
                                         .Add("techlevel", Save().GetLevelNumber()));
    // Cleared after the send, so each finish reports only the play time since the one before:
    // finishes at 40 s and 100 s of play report 40 and 60.
    levelNumberTimer = 0;
    SetCustomLevelStart();
}

void CustomEventManager::SetTechTierStart() {
    Send("custom_techTier_start", Fields().Add("techlevel", Save().GetLevelNumber()));
    techtimer = Save().GetTechLevelTimer();
}

void CustomEventManager::SetTechTierPurchased() {
    Send("custom_techTier_finish",
         Fields().Add("techlevel", Save().GetLevelNumber()).Add("timeSpent_techlevelnumber", techtimer));
    techtimer = 0;
    // SetTechTierStart reads techtimer back from the save, so the zero must be stored first. With
    // 90 s left in the save, the new tier would start at 90.
    Save().SetTechLevelTimer(techtimer);
    SetTechTierStart();
}

void CustomEventManager::SetLocationStart() {
    Send("custom_location_start", Fields().Add("location_number", Save().GetLevel()));
    // Continues from the stored time: a location left by quitting at 120 s goes on from 120 at the
    // next launch.
    levelTimer = Save().GetLevelTimer();
}

void CustomEventManager::SetLocationFinished() {
    Send("custom_location_finished",
         Fields().Add("location_number", Save().GetLevel()).Add("timeSpent_locationnumber", levelTimer));
    levelTimer = 0;
    // Stored as well as cleared, because the next SetLocationStart loads the timer from the save
    // and would otherwise bring back the finished location's time.
    Save().SetLevelTimer(levelTimer);
}

// ---------------------------------------------------------------- mini-games and stations

void CustomEventManager::SetStartDigMiniGame() {
    if (digMiniActivate) return;
    digMiniActivate = true;
    // Counting the run reports the dig so far (and clears the guard) before the start goes out.
    Save().SetDigMini(1);
    Send("custom_MG_start", Fields().Add("level_number", Save().GetLevelNumber()).Add("NameMG_", "Dig"));
    // Must follow SetDigMini: the finish reported by that call goes through FinishMiniGame, which
    // clears playerInteract and would stop the timer of the new run.
    playerInteract = true;
}

void CustomEventManager::SetFinishedDigMiniGame() {
    FinishMiniGame("Dig", Save().GetDigMini());
    digMiniActivate = false;
}

void CustomEventManager::SetStartSieveMiniGame() {
    Save().SetSieveMini(1);
    Send("custom_MG_start", Fields().Add("level_number", Save().GetLevelNumber()).Add("NameMG_", "Sieve"));
    // The sieving station calls SetFinishedDigMiniGame just before this method, which zeroes
    // interactionTimer, so the time counted from here is sieving time only.
    playerInteract = true;
}

void CustomEventManager::SetFinishedSieveMiniGame() {
    FinishMiniGame("Sieve", Save().GetSieveMini());
}

void CustomEventManager::SetStartMeltMiniGame() {
    Save().SetMeltMini(1);
    Send("custom_MG_start", Fields().Add("level_number", Save().GetLevelNumber()).Add("NameMG_", "Melt"));
    playerInteract = true;
}

void CustomEventManager::SetFinishedMeltMiniGame() {
    FinishMiniGame("Melt", Save().GetMeltMini());
}

void CustomEventManager::FinishMiniGame(const char* name, int count) {
    // The id ends with a space; analytics dashboards match it as sent.
    Send("custom_MG_finish ", Fields()
                                  .Add("level_number", Save().GetLevelNumber())
                                  .Add("timeSpent_MG", interactionTimer)
                                  .Add("actionAmountCount", count)
                                  .Add("NameMG_", name));
    // Stopping and zeroing come after the send, which needs the elapsed time. A second finish with
    // no start in between is still sent, with a time of 0.
    playerInteract = false;
    interactionTimer = 0;
}

void CustomEventManager::SetZoneInteractStarted(const std::string& name) {
    Send("custom_MG_finish ", Fields().Add("level_number", Save().GetLevelNumber()).Add("zone_id", name));
    // Starts interactionTimer without zeroing it; in this class only FinishMiniGame does that, so
    // the seconds counted from here go into the next finish event.
    playerInteract = true;
}

// ---------------------------------------------------------------- remote settings

void CustomEventManager::OnRemoteConfigsUpdatedExample() {
    // The check panel is a build-checking aid that a scene may leave out.
    if (TestRemoteScript* panel = TestRemoteScript::Instance()) panel->Init();
    // Raised after the panel's Init, so listeners run once the panel has been set up again. The
    // method is static, so it reaches the settings through the current world.
    Remote().updateRemote.Raise();
    Engine::Debug::Log("OnRemoteConfigsUpdatedExample Called");
}

using VorplexTools::EasyRemoteConfigs::OnRemoteConfigsUpdatedAttribute;
using VorplexTools::EasyRemoteConfigs::RemoteConfigAttribute;

void CustomEventManager::Bind(Engine::TypeBuilder<CustomEventManager>& b) {
    // SharedField binds members of CustomEventRemote, which live in the world's shared state and
    // not in this component; each Attribute belongs to the entry just before it.
    b.Field("m_persistAcrossScene", &CustomEventManager::m_persistAcrossScene)
        .SharedField("_useCohorte", &CustomEventRemote::_useCohorte)
        .Attribute(
            RemoteConfigAttribute{"A/B_Test", "Uncheck to use basic cohorte, check for test new version"})
        .SharedField("_testRemote", &CustomEventRemote::_testRemote)
        .Attribute(RemoteConfigAttribute{"Test Remote", "test"})
        .StaticMethod("OnRemoteConfigsUpdatedExample", &CustomEventManager::OnRemoteConfigsUpdatedExample)
        .Attribute(OnRemoteConfigsUpdatedAttribute{});
}
