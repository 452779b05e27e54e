#pragma once
// The heads-up display during play: one counter per resource, shown once the resource is unlocked;
// the dirt gauge while digging; the exit panels of the two mini-games.
#include "game/flow/MiniGameStations.h"

#include "toolkit/menus/Menu.h"

#include "platform/base/Event.h"
#include "platform/base/Object.h"
#include "platform/reflection/Binding.h"

class SaveManager;

namespace Engine {
class Image;
class SceneObject;
class Text;
} // namespace Engine

namespace Menus {

class InGame : public VorplexTools::Menus::Menu {
public:
    // Scene data.
    Engine::Weak<Engine::SceneObject> _nuggetGo, _goldGo, _moneyGo, _jewelryGo;
    Engine::Weak<Engine::Text> _nuggetCurrency, _goldCurrency, _moneyCurrency, _jewelryCurrency;
    Engine::Weak<Engine::SceneObject> _dirtGauge;
    Engine::Weak<Engine::Image> _dirtImage;
    Engine::Weak<Engine::SceneObject> _dirtImg; // punched when the gauge is full
    Engine::Weak<Engine::SceneObject> _sievingMenu;
    Engine::Weak<Engine::Text> _nuggetText;
    Engine::Weak<Engine::SceneObject> _meltingMenu;

    // Filled in by the stations on their first frame.
    Engine::Weak<SieveMiniGameExit> _sieveMiniGame;
    Engine::Weak<MeltMiniGameExit> _meltMiniGame;

    // A dirt value from 0 to 100; a full gauge points the tutorial to the sieve and punches.
    void UpdateDirtGauge(float _value);
    void SetDirtGauge(bool _value);
    // Shows the panel with `_nb` nuggets, or hides it.
    void SetSievingMiniGameExitButton(bool _value, int _nb);
    void SetMeltingMiniGameExitButton(bool _value);
    // The exit buttons: leave the station's game (when the station is still there), hide the panel.
    void ExitSievingMiniGame();
    void ExitMeltingMiniGame();
    void SetSievingMiniGame(SieveMiniGameExit* game) { _sieveMiniGame.Reset(game); }
    void SetMeltingGame(MeltMiniGameExit* game) { _meltMiniGame.Reset(game); }
    // Back to the menu: both exit panels hidden and the stations forgotten, so no panel is left
    // bound to a station of a location that is going away.
    void CloseMiniGamePanels();

    // Each label shows its stored amount; each counter shows while its resource is unlocked.
    void RefreshLabels();

    // With the tutorial open, the counters hide until the next refresh.
    void OnShowStart() override;

    static void Bind(Engine::TypeBuilder<InGame>& b);

    // The gauge's punch: scale punch, length, swings, elasticity.
    static constexpr float kPunchDuration = 1;
    static constexpr int kPunchVibrato = 10;
    static constexpr float kPunchElasticity = 1;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Engine::ListenerId currencyListener_ = 0;
    Engine::Weak<SaveManager> save_; // the save store listened to
};

} // namespace Menus
