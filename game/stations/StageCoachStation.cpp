#include "game/stations/StageCoachStation.h"

#include "game/core/SaveManager.h"
#include "game/core/SoundManager.h"
#include "game/flow/GameManager.h"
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

using namespace Engine;

void StageCoachStation::Bind(TypeBuilder<StageCoachStation>& b) {
    b.Field("_name", &StageCoachStation::_name)
        .Required()
        .Field("_stageCoachData", &StageCoachStation::_stageCoachData)
        .Field("_price", &StageCoachStation::_price)
        .Field("_img", &StageCoachStation::_img)
        .Field("_basePriceByStack", &StageCoachStation::_basePriceByStack)
        .AtLeast(0)
        .Field("_trigger", &StageCoachStation::_trigger)
        .Field("_coachName", &StageCoachStation::_coachName)
        .Field("_leaveSeconds", &StageCoachStation::_leaveSeconds)
        .AtLeast(0)
        .Field("_leaveDistance", &StageCoachStation::_leaveDistance)
        .Method("ResetSavedProgress", &StageCoachStation::ResetSavedProgress);
}

void StageCoachStation::Start() {
    _collider.Reset(Owner().GetComponent<Collider>());
    // A store key, a price of 1 or more and a payment a tick of 0 or more; scene data without them is
    // refused when it is read.
    refused_ = !CheckDeclaredFields(*this, "the station takes no payment");
    if (GameManager* game = GameManager::Instance())
        game->OnCreateLevel.Add([this] { ResetSavedProgress(); }, this);
    Init();
}

void StageCoachStation::OnDestroy() {
    flights_.Cancel();
}

void StageCoachStation::Init() {
    // A refused station, whose price is bad data, only shows it: reading the store would store it.
    _currentPrice = refused_ ? _stageCoachData._unlockPrice
                             : PayingIn::StoredPrice(PriceKey(), _stageCoachData._unlockPrice);
    ShowPrice();
}

void StageCoachStation::ShowPrice() {
    PriceLabel::Write(_price.Get(), _img.Get(), _stageCoachData._currencyType, _stageCoachData._currencySprite,
                      _currentPrice);
}

void StageCoachStation::ResetSavedProgress() {
    // A refused station stores nothing: its price is bad data. A price left half paid (a location
    // ended another way) gives back what was paid.
    if (refused_) return;
    PayingIn::ResetPrice(PriceKey(), _stageCoachData._unlockPrice, _stageCoachData._currencyType);
}

void StageCoachStation::OnTriggerEnter(Collider& other) {
    if (refused_ || !other.Owner().CompareTag(kPlayerTag) || _playerEnter || _nextLevel) return;
    _playerEnter = true;
    PayingIn::Station s;
    s.charging = [this] { return _playerEnter; };
    s.price = [this] { return _currentPrice; };
    s.currency = [this] { return _stageCoachData._currencyType; };
    s.perTick = _basePriceByStack;
    s.paid = [this](int taken) { Paid(taken); };
    s.host = this;
    StopRoutine(paying_);
    paying_ = StartRoutine(PayingIn::Run(std::move(s)), "paying in");
}

void StageCoachStation::OnTriggerExit(Collider& other) {
    if (!other.Owner().CompareTag(kPlayerTag) || !_playerEnter) return;
    _playerEnter = false;
    StopRoutine(paying_);
}

void StageCoachStation::Paid(int taken) {
    _currentPrice -= taken;
    // Stored before the piece leaves: one with nothing to show lands at once, and the full price a
    // win stores must stay.
    SaveManager::Instance()->SetInt(PriceKey(), _currentPrice);
    flights_.Send(*this, _stageCoachData._template, GetTransform().Position(), PaymentFlights::Path::Straight,
                  [this] { Landed(); });
}

void StageCoachStation::Landed() {
    ShowPrice();
    if (SceneObject* t = _trigger.Get()) Tweens::PunchScale(t->GetTransform(), Vector3(0.2f), 0.1f, 10, 1);
    GameHaptic(GetWorld(), HapticType::MediumImpact);
    if (_currentPrice <= 0) {
        if (flights_.InFlight() == 0) Complete();
        _playerEnter = false;
    }
}

// Relies on Start having run: _currentPrice is 0 until Init loads it, which would count as paid.
void StageCoachStation::Update() {
    // A paid price with nothing left in the air wins, also one stored by an earlier launch.
    if (!refused_ && !_nextLevel && _currentPrice <= 0 && flights_.InFlight() == 0) Complete();
}

void StageCoachStation::Complete() {
    if (_nextLevel) return;
    _nextLevel = true;
    _playerEnter = false;
    StopRoutine(paying_);
    GameHaptic(GetWorld(), HapticType::HeavyImpact);
    // The paid price is stored: a game closed while the coach drives off wins at the next launch.
    SceneObject* coach = _coachName.empty() ? nullptr : Owner().FindChild(_coachName);
    if (!coach || _leaveSeconds <= 0) {
        Win();
        return;
    }
    Transform& t = coach->GetTransform();
    Tweens::Move(t, t.Position() + t.Forward() * _leaveDistance, _leaveSeconds).SetEase(Ease::InQuad);
    StartRoutine(WinAfterLeaving(), "coach leaving");
}

Routine StageCoachStation::WinAfterLeaving() {
    co_await WaitForSeconds(_leaveSeconds);
    Win();
}

void StageCoachStation::Win() {
    // A location opened on its own has no game to move on.
    if (GameManager* game = GameManager::Instance()) game->CompleteLevel(true);
    SoundManager::Play(SoundId::WIN);
}
