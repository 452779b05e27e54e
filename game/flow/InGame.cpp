/*
 * Keeps the play-time display in step with the save store and the mini-game stations. Start
 * subscribes to the store's currency event, and that event leads back to RefreshLabels, which
 * rereads the amounts and unlock flags instead of taking them from the event. Panels and gauge are
 * switched on and off from outside through small setters. The exit buttons reach their station
 * through weak references, so a station that has been destroyed is simply passed over.
 */
#include "game/flow/InGame.h"

#include "game/core/AmountText.h"
#include "game/core/SaveManager.h"
#include "game/liveops/TutoManager.h"

#include "platform/reflection/Reflection.h"
#include "platform/runtime/SceneObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <string>

namespace Menus {

namespace {
void SetShown(const Engine::Weak<Engine::SceneObject>& o, bool shown) {
    if (Engine::SceneObject* object = o.Get()) object->SetActive(shown);
}
} // namespace

void InGame::Bind(Engine::TypeBuilder<InGame>& b) {
    b.Base<VorplexTools::Menus::Menu>()
        .Field("_nuggetGo", &InGame::_nuggetGo)
        .Field("_goldGo", &InGame::_goldGo)
        .Field("_moneyGo", &InGame::_moneyGo)
        .Field("_jewelryGo", &InGame::_jewelryGo)
        .Field("_nuggetCurrency", &InGame::_nuggetCurrency)
        .Field("_goldCurrency", &InGame::_goldCurrency)
        .Field("_moneyCurrency", &InGame::_moneyCurrency)
        .Field("_jewelryCurrency", &InGame::_jewelryCurrency)
        .Field("_dirtGauge", &InGame::_dirtGauge)
        .Field("_dirtImage", &InGame::_dirtImage)
        .Field("_dirtImg", &InGame::_dirtImg)
        .Field("_sievingMenu", &InGame::_sievingMenu)
        .Field("_nuggetText", &InGame::_nuggetText)
        .Field("_meltingMenu", &InGame::_meltingMenu)
        .Method("UpdateDirtGauge", &InGame::UpdateDirtGauge, {"_value"})
        .Method("SetDirtGauge", &InGame::SetDirtGauge, {"_value"})
        .Method("SetSievingMiniGameExitButton", &InGame::SetSievingMiniGameExitButton, {"_value", "_nb"})
        .Method("SetMeltingMiniGameExitButton", &InGame::SetMeltingMiniGameExitButton, {"_value"})
        .Method("ExitSievingMiniGame", &InGame::ExitSievingMiniGame)
        .Method("ExitMeltingMiniGame", &InGame::ExitMeltingMiniGame);
}

// The listener runs only when the event fires, so the first fill is done by hand. Both exit panels
// and the gauge start hidden, whatever state the scene was authored in.
void InGame::Start() {
    SaveManager* save = SaveManager::Instance();
    save_.Reset(save);
    currencyListener_ = save->OnCurrencySave.Add([this] { RefreshLabels(); }, this);
    RefreshLabels();
    SetSievingMiniGameExitButton(false, 0);
    SetMeltingMiniGameExitButton(false);
    SetDirtGauge(false);
}

// Unsubscribes through the remembered store, not through Instance(), so the id goes back to the
// store that issued it. If that store is already gone there is nothing to remove.
void InGame::OnDestroy() {
    if (SaveManager* save = save_.Get()) save->OnCurrencySave.Remove(currencyListener_);
}

void InGame::RefreshLabels() {
    SaveManager* save = SaveManager::Instance();
    if (!save) return;
    // Holds references to the view's own members, so the table is valid only within this call.
    struct Counter {
        CurrencyType type;
        const Engine::Weak<Engine::Text>& label;
        const Engine::Weak<Engine::SceneObject>& widget;
    };
    const Counter counters[] = {{CurrencyType::NUGGET, _nuggetCurrency, _nuggetGo},
                                {CurrencyType::GOLD, _goldCurrency, _goldGo},
                                {CurrencyType::MONEY, _moneyCurrency, _moneyGo},
                                {CurrencyType::JEWELRY, _jewelryCurrency, _jewelryGo}};
    for (const Counter& c : counters)
        if (Engine::Text* label = c.label.Get()) label->SetText(AmountText(save->GetPlayerCurrency(c.type)));
    // An unlock flag alone decides visibility here, so this also brings back counters that
    // OnShowStart hid.
    for (const Counter& c : counters)
        SetShown(c.widget, save->GetPlayerUnlockCurrency(c.type));
}

void InGame::OnShowStart() {
    if (TutoManager::Instance()->GetTutoValue()) return;
    SetShown(_nuggetGo, false);
    SetShown(_goldGo, false);
    SetShown(_moneyGo, false);
    SetShown(_jewelryGo, false);
}

// The value is scaled to the image's fill: 45 gives 0.45 and stops at the check below, 100 gives 1
// and goes on to the tutorial and the punch. Each further call with a full value punches again.
void InGame::UpdateDirtGauge(float _value) {
    const float fill = _value / 100;
    if (Engine::Image* image = _dirtImage.Get()) image->SetFillAmount(fill);
    if (fill < 1) return;
    if (TutoManager* tuto = TutoManager::Instance(); tuto->IsOpenAt(1)) tuto->SetMoveSievePos();
    if (Engine::SceneObject* punched = _dirtImg.Get())
        Engine::Tweens::PunchScale(punched->GetTransform(), {1, 1, 1}, kPunchDuration, kPunchVibrato,
                                   kPunchElasticity);
}

void InGame::SetDirtGauge(bool _value) {
    SetShown(_dirtGauge, _value);
}

// `_nb` counts only when showing; on hiding, the text keeps its last number, which is why callers
// pass 0.
void InGame::SetSievingMiniGameExitButton(bool _value, int _nb) {
    if (_value)
        if (Engine::Text* text = _nuggetText.Get()) text->SetText(AmountText(_nb));
    SetShown(_sievingMenu, _value);
}

void InGame::SetMeltingMiniGameExitButton(bool _value) {
    SetShown(_meltingMenu, _value);
}

// The station is told first, then the panel is hidden even if no station answers, so the button
// cannot stay on screen.
void InGame::ExitSievingMiniGame() {
    if (SieveMiniGameExit* station = _sieveMiniGame.Get()) station->ExitSieveMiniGame();
    SetSievingMiniGameExitButton(false, 0);
}

void InGame::ExitMeltingMiniGame() {
    if (MeltMiniGameExit* station = _meltMiniGame.Get()) station->ExitMeltMiniGame();
    SetMeltingMiniGameExitButton(false);
}

// Unlike the exit buttons, this does not call the stations; it only drops them, and new ones must
// register again.
void InGame::CloseMiniGamePanels() {
    SetSievingMiniGameExitButton(false, 0);
    SetMeltingMiniGameExitButton(false);
    _sieveMiniGame.Reset();
    _meltMiniGame.Reset();
}

} // namespace Menus
