#include "game/stations/TechnologyTable.h"

#include "game/core/FXManager.h"
#include "game/core/SaveManager.h"
#include "game/core/SoundManager.h"
#include "game/flow/GameManager.h"
#include "game/liveops/CustomEventManager.h"
#include "game/liveops/TutoManager.h"
#include "game/player/Haptic.h"
#include "game/stations/PayingIn.h"
#include "game/stations/PriceLabel.h"

#include "platform/base/Log.h"
#include "platform/physics/Collider.h"
#include "platform/reflection/Reflection.h"
#include "platform/scene/FieldChecks.h"
#include "platform/runtime/SceneObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <algorithm>

using namespace Engine;

void TechnologyTable::Bind(TypeBuilder<TechnologyTable>& b) {
    b.Field("_levelData", &TechnologyTable::_levelData)
        .Field("_name", &TechnologyTable::_name)
        .Required()
        .Field("_price", &TechnologyTable::_price)
        .Field("_img", &TechnologyTable::_img)
        .Field("_trigger", &TechnologyTable::_trigger)
        .Method("SetCurrentLevel", &TechnologyTable::SetCurrentLevel)
        .Method("ResetSavedProgress", &TechnologyTable::ResetSavedProgress);
}

void TechnologyTable::Start() {
    _collider.Reset(Owner().GetComponent<Collider>());
    // A store key, a price of 1 or more and a payment a tick of 0 or more; scene data without them is
    // refused when it is read.
    refused_ = !CheckDeclaredFields(*this, "the station takes no payment");
    if (GameManager* game = GameManager::Instance())
        game->OnCreateLevel.Add([this] { ResetSavedProgress(); }, this);
    if (CustomEventManager* events = CustomEventManager::Instance()) events->SetTechTierStart();
    SetCurrentLevel();
}

void TechnologyTable::OnDestroy() {
    flights_.Cancel();
}

int TechnologyTable::TierFor(int playerLevel) const {
    return std::max(playerLevel - 1, 0);
}

void TechnologyTable::SetCurrentLevel() {
    _currentLevel = TierFor(SaveManager::Instance()->GetPlayerLevel());
    const bool onSale = OnSale() && !refused_;
    if (Collider* c = _collider.Get()) c->SetEnabled(onSale);
    if (SceneObject* t = _trigger.Get()) t->SetActive(onSale);
    if (!onSale) return;
    const TechnoLevelData& tier = _levelData[static_cast<std::size_t>(_currentLevel)];
    // What is stored was paid towards this tier; a stored price above the tier's (left by a debug jump
    // from a dearer tier) is the tier's.
    _currentPrice = PayingIn::StoredPrice(PriceKey(), tier._unlockPrice);
    PriceLabel::Write(_price.Get(), _img.Get(), tier._currencyType, tier._currencySprite, _currentPrice);
}

void TechnologyTable::ResetSavedProgress() {
    // A refused station stores nothing: its price is bad data.
    if (refused_) return;
    // A tier paid in full whose last piece is still in the air is bought now: the location is going,
    // its landing will not come, and the level it gives outlives the location.
    if (!refused_ && OnSale() && _currentPrice <= 0) TierPurchased();
    const int tier = TierFor(SaveManager::Instance()->GetPlayerLevel());
    if (tier >= static_cast<int>(_levelData.size())) return;
    const TechnoLevelData& data = _levelData[static_cast<std::size_t>(tier)];
    // A tier left half paid gives back what was paid towards it.
    if (refused_)
        SaveManager::Instance()->SetInt(PriceKey(), data._unlockPrice);
    else
        PayingIn::ResetPrice(PriceKey(), data._unlockPrice, data._currencyType);
}

void TechnologyTable::OnTriggerEnter(Collider& other) {
    if (!other.Owner().CompareTag(kPlayerTag) || _playerEnter || !OnSale() || refused_) return;
    if (TutoManager* tuto = TutoManager::Instance(); tuto && tuto->IsOpenAt(3)) tuto->DisableTableTuto();
    _playerEnter = true;
    StartCharging();
}

void TechnologyTable::StartCharging() {
    PayingIn::Station s;
    s.charging = [this] { return _playerEnter; };
    s.price = [this] { return OnSale() ? _currentPrice : 0; };
    s.currency = [this] { return _levelData[static_cast<std::size_t>(_currentLevel)]._currencyType; };
    s.perTick = 0; // one unit a tick
    s.paid = [this](int taken) { Paid(taken); };
    s.host = this;
    StopRoutine(paying_);
    paying_ = StartRoutine(PayingIn::Run(std::move(s)), "paying in");
}

void TechnologyTable::OnTriggerExit(Collider& other) {
    if (!other.Owner().CompareTag(kPlayerTag) || !_playerEnter) return;
    _playerEnter = false;
    StopRoutine(paying_);
}

void TechnologyTable::Paid(int taken) {
    const TechnoLevelData& tier = _levelData[static_cast<std::size_t>(_currentLevel)];
    _currentPrice -= taken;
    // Shown and stored before the piece leaves: one with nothing to show lands at once.
    PriceLabel::Write(_price.Get(), _img.Get(), tier._currencyType, tier._currencySprite, _currentPrice);
    SaveManager::Instance()->SetInt(PriceKey(), _currentPrice);
    flights_.Send(*this, tier._template, GetTransform().Position(), PaymentFlights::Path::Jump,
                  [this] { Landed(); });
}

void TechnologyTable::Landed() {
    GameHaptic(GetWorld(), HapticType::MediumImpact);
    if (_currentPrice <= 0 && !_nextLevel && OnSale() && flights_.InFlight() == 0) TierPurchased();
}

void TechnologyTable::Update() {
    // A paid tier with nothing left in the air is bought, also one stored by an earlier launch.
    if (!refused_ && OnSale() && _currentPrice <= 0 && !_nextLevel && flights_.InFlight() == 0)
        TierPurchased();
}

void TechnologyTable::TierPurchased() {
    _nextLevel = true;
    SaveManager* save = SaveManager::Instance();
    save->SetPlayerLevel();
    // The next tier goes on sale at its full price.
    const int next = TierFor(save->GetPlayerLevel());
    if (next < static_cast<int>(_levelData.size()))
        save->SetInt(PriceKey(), _levelData[static_cast<std::size_t>(next)]._unlockPrice);
    SetCurrentLevel();
    if (CustomEventManager* events = CustomEventManager::Instance()) {
        events->SetTechTierPurchased();
        events->SetCustomLevelFinished(kEventName);
    }
    if (SceneObject* t = _trigger.Get()) Tweens::PunchScale(t->GetTransform(), Vector3(0.2f), 0.1f, 10, 1);
    SoundManager::Play(SoundId::TIER);
    FXManager::Burst(ParticleId::BUILD, GetTransform().Position());
    GameHaptic(GetWorld(), HapticType::HeavyImpact);
    // A player still standing on the table pays the next tier once the guard is over; a shut table
    // lets the player go.
    StopRoutine(paying_);
    if (!OnSale()) _playerEnter = false;
    StartRoutine(ClearNextLevel(), "next level guard");
}

Routine TechnologyTable::ClearNextLevel() {
    co_await WaitForSeconds(kNextLevelGuardSeconds);
    _nextLevel = false;
    if (_playerEnter && OnSale() && !refused_) StartCharging();
}
