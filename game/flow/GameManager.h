#pragma once
// The life of a location: the first load, the menus, cameras and reports of every game state, the
// completion of a location into the next one, and haptic pulses for the stations. A win passes
// through SUCCESS (the result card, the won level's progression and time reports, a success pulse)
// before the return to MENU; the card stays over the main menu until its continue button.
//
// A completion asked while a location is still loading waits for that load: it runs, whole, once
// the location is there (several wait their turn in order). So a second completion never leaves two
// locations loaded, and no win is lost. A debug level change that waits stores its new index only
// once its own completion has rebuilt the location stored before it, as it does when nothing waits.
#include "game/core/CoreTypes.h"
#include "game/core/SingletonMB.h"

#include "platform/base/Event.h"
#include "platform/base/Object.h"
#include "platform/haptics/HapticsService.h"
#include "platform/reflection/Binding.h"

#include <cstdint>
#include <deque>
#include <optional>

namespace Menus {
class InGame;
}
class SieveMiniGameExit;
class MeltMiniGameExit;

class GameManager : public SingletonMB<GameManager> {
public:
    using OnCreateLevelEvent = Engine::Event<>;

    static constexpr int kTargetFrameRate = 60;

    // Raised when a location is completed, after the return to MENU and before the next load.
    OnCreateLevelEvent OnCreateLevel;
    // Scene data.
    Engine::Weak<Menus::InGame> _igView;
    // Seconds between two payments of the paying stations.
    float moneyWaitTimer = 0.1f;
    // Seconds spent in GAME; never reset.
    float timetoCompleteLevel = 0;

    // Ends the location (advancing to the next one when won) and builds the location now stored.
    void CompleteLevel(bool hasWon);
    void SetHaptic(Engine::HapticType _type);
    // Shows the failure, rebuilds the current location, and stores `_level` for the next one.
    void ChangeLevelDebug(int _level);
    Menus::InGame* GetIGMenu() const { return _igView.Get(); }
    void SetSieveGame(SieveMiniGameExit* _game);
    void SetMeltMiniGame(MeltMiniGameExit* game);

    // Builds the stored location again from its files and leaves the store as it is (no
    // OnCreateLevel: what was paid stays paid); the game state stays. False, and nothing done, while
    // a load or a completion is on its way.
    bool ReloadLocation();

    // A location load has been asked for and has not finished (nor visibly failed).
    bool IsLoadPending() const { return _loadPending; }
    std::size_t WaitingCompletions() const { return _waitingCompletions.size(); }

    static void Bind(Engine::TypeBuilder<GameManager>& b);

protected:
    void Start() override;
    void Update() override;

private:
    void OnGameStateChanged(GameState state);
    struct Completion {
        bool hasWon = false;
        std::optional<int> thenLevel; // a debug change: the index stored once the rebuild is asked for
    };
    void Complete(Completion completion);
    void RunCompletion(const Completion& completion);
    void LoadStoredLocation();
    // Clears a pending load whose scene has failed or holds no level: nothing else would.
    void WatchPendingLoad();
    void ShowMenu(const char* name);
    void HideMenu(const char* name);
    void ShowCamera(const char* name);

    bool _loadPending = false;
    std::uint64_t _loadSerial = 0;
    std::size_t _copiesBeforeLoad = 0;
    int _framesSinceLoadDone = 0;
    std::deque<Completion> _waitingCompletions;
};
