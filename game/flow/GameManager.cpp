/*
 * Drives a location from load to completion. State changes come back through the state manager's
 * event to OnGameStateChanged, which switches menus and cameras and sends the level reports.
 * CompleteLevel and ChangeLevelDebug both go through Complete, which either runs the completion or
 * queues it behind a pending load; Update then runs the queue one at a time. Loads are asked for
 * in LoadStoredLocation, and _loadPending is cleared by its callback or, for a scene that fails or
 * holds no level, by WatchPendingLoad.
 */
#include "game/flow/GameManager.h"

#include "game/core/SaveManager.h"
#include "game/core/StateManager.h"
#include "game/flow/InGame.h"
#include "game/liveops/CustomEventManager.h"

#include "platform/time/Clock.h"
#include "platform/base/Log.h"
#include "platform/reflection/Reflection.h"
#include "sdk/quarnsdk/VorplexSDK.h"
#include "toolkit/camera/CameraManager.h"
#include "toolkit/levels/LevelManager.h"
#include "toolkit/levels/SceneLevelData.h"
#include "toolkit/menus/MenuManager.h"

using VorplexTools::Levels::LevelManager;

void GameManager::Bind(Engine::TypeBuilder<GameManager>& b) {
    b.Field("m_persistAcrossScene", &GameManager::m_persistAcrossScene)
        .Field("_igView", &GameManager::_igView)
        .Field("moneyWaitTimer", &GameManager::moneyWaitTimer)
        .Field("timetoCompleteLevel", &GameManager::timetoCompleteLevel)
        .Method("CompleteLevel", &GameManager::CompleteLevel, {"hasWon"})
        .Method("SetHaptic", &GameManager::SetHaptic, {"_type"})
        .Method("ChangeLevelDebug", &GameManager::ChangeLevelDebug, {"_level"});
}

void GameManager::Start() {
    StateManager* state = StateManager::Instance();
    // Dropped with this component, from the state manager it was added to.
    state->OnGameStateChanged.Add([this](GameState s) { OnGameStateChanged(s); }, this);
    // Comes after the listener is added: the state is already MENU at launch, but ChangeState
    // notifies even for the current state, and that first notice is what shows the main menu and
    // its camera.
    state->ChangeState(GameState::MENU);
    GetWorld().GetClock().SetTargetFrameRate(kTargetFrameRate);
    LoadStoredLocation();
}

void GameManager::Update() {
    if (StateManager::Instance()->CurrentState == GameState::GAME)
        timetoCompleteLevel += Engine::Time::DeltaTime();
    // Runs before the queue is looked at, so a load given up here lets a waiting completion start
    // in the same frame.
    if (_loadPending) WatchPendingLoad();
    // One waiting completion a frame, each once the load before it is done.
    if (!_loadPending && !_waitingCompletions.empty()) {
        // Copied, since pop_front destroys the queued entry. It leaves the queue before it runs,
        // and the load that RunCompletion asks for then holds back the next one.
        const Completion next = _waitingCompletions.front();
        _waitingCompletions.pop_front();
        RunCompletion(next);
    }
}

namespace {
// The SDK's reporter of a level; none (and the reason logged) when the SDK was not started.
Vorplex::QuarnSDK::Analytics::ILevel* LevelReport(int level) {
    auto* analytics = Vorplex::QuarnSDK::VorplexSDK::Analytics();
    if (!analytics) {
        Engine::Debug::LogError("GameManager: the SDK's analytics are not running; level " +
                                std::to_string(level) + " is not reported");
        return nullptr;
    }
    return &analytics->GetLevel(level);
}
} // namespace

void GameManager::OnGameStateChanged(GameState state) {
    // Read at the moment of the change, so the reports name whatever index is stored then;
    // RunCompletion orders its steps around this.
    const int level = SaveManager::Instance()->GetLevel();
    switch (state) {
    case GameState::MENU:
        ShowMenu("MainMenu");
        ShowCamera("MainCamera");
        // Whatever mini-game was running belongs to the location being left.
        if (Menus::InGame* view = _igView.Get()) view->CloseMiniGamePanels();
        break;
    case GameState::GAME:
        HideMenu("MainMenu");
        ShowMenu("InGame");
        ShowCamera("GameCamera");
        if (auto* report = LevelReport(level)) report->ProgressionStart();
        CustomEventManager::Instance()->SetLocationStart();
        break;
    case GameState::SUCCESS:
        HideMenu("InGame");
        ShowMenu("SuccessView");
        ShowCamera("SuccessCamera");
        // ProgressionComplete reports the time too, so the time report goes out twice.
        if (auto* report = LevelReport(level)) report->ProgressionComplete().PostTime();
        SetHaptic(Engine::HapticType::Success);
        break;
    case GameState::FAIL:
        HideMenu("InGame");
        ShowMenu("FailView");
        ShowCamera("FailCamera");
        if (auto* report = LevelReport(level)) report->ProgressionFailed().PostTime();
        break;
    }
}

void GameManager::CompleteLevel(bool hasWon) {
    Complete({hasWon, std::nullopt});
}

void GameManager::Complete(Completion completion) {
    // The queue counts as well as the load: a load may have ended since the last Update with
    // completions still waiting, and a new one run at once would overtake them.
    if (_loadPending || !_waitingCompletions.empty()) {
        Engine::Debug::Log(std::string("CompleteLevel(") + (completion.hasWon ? "true" : "false") +
                           ") waits for the location being loaded");
        _waitingCompletions.push_back(completion);
        return;
    }
    RunCompletion(completion);
}

void GameManager::RunCompletion(const Completion& completion) {
    SaveManager* save = SaveManager::Instance();
    if (completion.hasWon) {
        // The result card and the won level's reports, while the index still names it.
        StateManager::Instance()->ChangeState(GameState::SUCCESS);
        CustomEventManager::Instance()->SetLocationFinished();
        // With location 3 stored, SUCCESS above reports 3, the index moves on here, and
        // LoadStoredLocation below reads the new one. Without a win the index stays and the same
        // location is built again.
        save->GoToNextLevel();
    }
    StateManager::Instance()->ChangeState(GameState::MENU);
    OnCreateLevel.Raise();
    LoadStoredLocation();
    // After the load has read the stored index: the new one takes effect at the next completion.
    if (completion.thenLevel) {
        // LoadStoredLocation has already passed the old index on as a plain int, so this write
        // cannot alter the load under way. With 2 stored, ChangeLevelDebug(7) rebuilds 2 and
        // leaves 7 in the store; a following loss loads 7, while a win first moves on from 7.
        // SetLevel also resets the run counters.
        save->SetLevel(*completion.thenLevel);
        save->SetPlayerDebugLevel(*completion.thenLevel);
    }
}

bool GameManager::ReloadLocation() {
    if (_loadPending || !_waitingCompletions.empty()) return false;
    // The stations that ran a mini-game go with the location; their panels and camera with them.
    if (Menus::InGame* view = _igView.Get()) view->CloseMiniGamePanels();
    if (StateManager::Instance()->CurrentState == GameState::GAME) ShowCamera("GameCamera");
    // This sets _loadPending too, so a completion asked during the reload waits for it like any
    // other.
    LoadStoredLocation();
    return true;
}

void GameManager::ChangeLevelDebug(int _level) {
    // The failure is shown and reported at once, even when the completion below has to wait its
    // turn. That completion counts as not won, so the index is not advanced before the rebuild.
    StateManager::Instance()->ChangeState(GameState::FAIL);
    Complete({false, _level});
}

void GameManager::SetHaptic(Engine::HapticType _type) {
    // The menu's haptics switch, stored: off, the player feels nothing.
    if (SaveManager* save = SaveManager::Instance(); save && !save->GetHapticsEnabled()) return;
    // Also reached when there is no save manager: with no stored switch to read, the pulse plays.
    Engine::HapticsService::Of(GetWorld()).Play(_type);
}

void GameManager::SetSieveGame(SieveMiniGameExit* _game) {
    if (Menus::InGame* view = _igView.Get()) view->SetSievingMiniGame(_game);
}

void GameManager::SetMeltMiniGame(MeltMiniGameExit* game) {
    if (Menus::InGame* view = _igView.Get()) view->SetMeltingGame(game);
}

void GameManager::LoadStoredLocation() {
    LevelManager* levels = LevelManager::Instance();
    // Leaves before _loadPending is set: with nothing to load from, no callback would come to
    // clear it and later completions would wait for good.
    if (!levels || !levels->GetLevelSequence()) {
        Engine::Debug::LogError(
            "GameManager: no level manager with a level sequence to load the location from", this);
        return;
    }
    // The flag, the count and the serial are set before LoadLevel is called, so a callback
    // arriving within the call itself would still find them and clear the flag.
    _loadPending = true;
    _framesSinceLoadDone = 0;
    _copiesBeforeLoad = levels->GetAllLoadedLevelData().size();
    const std::uint64_t serial = ++_loadSerial;
    Engine::Weak<GameManager> self(this);
    levels->LoadLevel(
        SaveManager::Instance()->GetLevel(), {}, {},
        [self, serial] {
            // The weak reference covers a manager destroyed before the load ends. The serial
            // covers a late callback: if load 1 was given up and load 2 is under way, the callback
            // of load 1 still carries 1, does not match, and leaves the flag of load 2 alone.
            if (GameManager* manager = self.Get(); manager && manager->_loadSerial == serial)
                manager->_loadPending = false;
        },
        true);
}

void GameManager::WatchPendingLoad() {
    LevelManager* levels = LevelManager::Instance();
    if (!levels) {
        _loadPending = false;
        return;
    }
    const auto& copies = levels->GetAllLoadedLevelData();
    if (copies.size() <= _copiesBeforeLoad) return; // still unloading the location before
    // The list cannot be empty here, as its size is above a count that is at least 0. The newest
    // entry is taken as the pending load; if it is not scene data there is no operation to watch,
    // and the flag is left to the callback.
    auto* copy = dynamic_cast<VorplexTools::Levels::SceneLevelData*>(copies.back().get());
    const Engine::SceneOperationPtr& op = copy ? copy->AsyncOperation() : nullptr;
    if (!op || !op->IsDone()) return;
    // A loaded scene makes its level within a frame of the load's end.
    if (!op->Failed() && ++_framesSinceLoadDone <= 2) return;
    // A failed load gets here at once; a finished one on the third check, since counts 1 and 2
    // return above. If the level exists the load went well, and clearing the flag is left to the
    // callback.
    if (copy->Level()) return;
    Engine::Debug::LogError(
        "GameManager: the location " + copy->Id() +
            (op->Failed() ? " did not load: " + op->Error() : " has no LocationLevel at its root"),
        this);
    // Giving up lets completions and ReloadLocation go ahead again; otherwise one broken scene
    // would block them for the rest of the session.
    _loadPending = false;
}

void GameManager::ShowMenu(const char* name) {
    // A missing menu manager or an unknown name is passed over silently, here and in the two
    // helpers below, so a scene without these parts still goes through its states.
    if (auto* menus = VorplexTools::Menus::MenuManager::Instance())
        if (auto* menu = menus->GetMenu(name)) menu->Show();
}

void GameManager::HideMenu(const char* name) {
    if (auto* menus = VorplexTools::Menus::MenuManager::Instance())
        if (auto* menu = menus->GetMenu(name)) menu->Hide();
}

void GameManager::ShowCamera(const char* name) {
    if (auto* cameras = VorplexTools::CameraManager::CameraManager::Instance())
        if (auto* camera = cameras->GetManagedCamera(name)) camera->Transition();
}
