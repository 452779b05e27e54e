#include "game/stations/UnlockScript.h"

#include "game/core/FXManager.h"
#include "game/core/SaveManager.h"
#include "game/core/SoundManager.h"
#include "game/flow/GameManager.h"
#include "game/liveops/CustomEventManager.h"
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

void UnlockScript::Bind(TypeBuilder<UnlockScript>& b) {
    b.Field("_name", &UnlockScript::_name)
        .Required()
        .Field("_unlockData", &UnlockScript::_unlockData)
        .Field("_groundDisplay", &UnlockScript::_groundDisplay)
        .Field("_priceDisplay", &UnlockScript::_priceDisplay)
        .Field("_levelDisplay", &UnlockScript::_levelDisplay)
        .Field("_currentPriceText", &UnlockScript::_currentPriceText)
        .Field("_currentLevelText", &UnlockScript::_currentLevelText)
        .Field("_currencyImg", &UnlockScript::_currencyImg)
        .Field("_objToUnlock", &UnlockScript::_objToUnlock)
        .Field("_basePriceByStack", &UnlockScript::_basePriceByStack)
        .AtLeast(0)
        .Field("_ChangeLevelWithCohorte", &UnlockScript::_ChangeLevelWithCohorte)
        .Method("GetUnlockablePrice", &UnlockScript::GetUnlockablePrice)
        .Method("ResetSavedProgress", &UnlockScript::ResetSavedProgress);
}

namespace {
void Show(const Weak<SceneObject>& o, bool shown) {
    if (SceneObject* obj = o.Get()) obj->SetActive(shown);
}
void Write(const Weak<Text>& label, const std::string& text) {
    if (Text* t = label.Get()) t->SetText(text);
}
} // namespace

void UnlockScript::Start() {
    _collider.Reset(Owner().GetComponent<Collider>());
    // A store key, a price of 1 or more and a payment a tick of 0 or more; scene data without them is
    // refused when it is read.
    refused_ = !CheckDeclaredFields(*this, "the station takes no payment");
    SaveManager::Instance()->OnLevelUp.Add([this] { CheckLevel(); }, this);
    if (GameManager* game = GameManager::Instance())
        game->OnCreateLevel.Add([this] { ResetSavedProgress(); }, this);
    CustomEventManager::Remote(GetWorld()).updateRemote.Add([this] { Init(); }, this);
    Init();
}

void UnlockScript::OnDestroy() {
    flights_.Cancel();
}

// Runs at start and again at each remote update, so it must be repeatable. The level requirement
// is settled first because CheckLevel compares against it and SetUI prints it.
void UnlockScript::Init() {
    // The record keeps the dropped requirement for the rest of the run, whatever the cohort becomes.
    if (_ChangeLevelWithCohorte && CustomEventManager::cohorte()) _unlockData._levelRequired = 0;
    CheckLevel();
    CheckUnlock();
    SetUI();
}

// With _levelRequired 3, a player at level 2 sees the level display and the collider is off; at
// level 3 the price shows and the collider is on.
void UnlockScript::CheckLevel() {
    const bool locked = SaveManager::Instance()->GetPlayerLevel() < _unlockData._levelRequired;
    Show(_priceDisplay, !locked);
    Show(_levelDisplay, locked);
    if (Collider* c = _collider.Get()) c->SetEnabled(!locked);
}

// Takes _unlock from the store, so a caller that changes the state must write the flag there
// first. A refused spot counts as locked whatever is stored.
void UnlockScript::CheckUnlock() {
    _unlock = !refused_ && SaveManager::Instance()->GetBool(_name, false);
    Show(_groundDisplay, !_unlock);
    Show(_objToUnlock, _unlock);
}

void UnlockScript::SetUI() {
    // A refused spot, whose price is bad data, only shows it: reading the store would store it.
    _currentPrice = refused_ ? _unlockData._unlockPrice : PayingIn::StoredPrice(PriceKey(), _unlockData._unlockPrice);
    Write(_currentLevelText, "LEVEL " + std::to_string(_unlockData._levelRequired));
    PriceLabel::Write(_currentPriceText.Get(), _currencyImg.Get(), _unlockData._currencyType,
                      _unlockData._currencySprite, _currentPrice);
}

void UnlockScript::ResetSavedProgress() {
    // A refused station stores nothing: its price is bad data.
    if (refused_) return;
    // Paid in full with the last piece still in the air: its landing will not come (the location is
    // going), so the spot opens now and what it gives (a level in the test cohort) is not lost.
    if (!_unlock && _currentPrice <= 0) Unlock();
    SaveManager* save = SaveManager::Instance();
    // A square left half paid gives back what was paid towards it.
    PayingIn::ResetPrice(PriceKey(), _unlockData._unlockPrice, _unlockData._currencyType);
    save->SetBool(_name, false);
    CheckUnlock();
    SetUI();
}

bool UnlockScript::Paying() const {
    return _playerEnter && !_unlock;
}

void UnlockScript::OnTriggerEnter(Collider& other) {
    if (refused_ || !other.Owner().CompareTag(kPlayerTag) || _unlock || _playerEnter) return;
    _playerEnter = true;
    GetResource();
}

// Once the spot is open an exit needs no handling: Unlock has already cleared _playerEnter and
// stopped the routine.
void UnlockScript::OnTriggerExit(Collider& other) {
    if (!other.Owner().CompareTag(kPlayerTag) || _unlock || !_playerEnter) return;
    _playerEnter = false;
    StopRoutine(paying_);
}

void UnlockScript::GetResource() {
    PayingIn::Station s;
    s.charging = [this] { return Paying(); };
    s.price = [this] { return _currentPrice; };
    s.currency = [this] { return _unlockData._currencyType; };
    s.perTick = _basePriceByStack;
    s.paid = [this](int taken) { Paid(taken); };
    s.done = [this] { return _unlock; };
    s.host = this;
    StopRoutine(paying_);
    paying_ = StartRoutine(PayingIn::Run(std::move(s)), "paying in");
}

void UnlockScript::Paid(int taken) {
    _currentPrice -= taken;
    // Stored before the piece leaves: one with nothing to show lands at once, and what its landing
    // stores must stay.
    SaveManager::Instance()->SetInt(PriceKey(), _currentPrice);
    // Without an object to unlock, the piece flies to the spot itself.
    const Vector3 to = _objToUnlock ? _objToUnlock->GetTransform().Position() : GetTransform().Position();
    flights_.Send(*this, _unlockData._template, to, PaymentFlights::Path::Jump, [this] { Landed(); });
}

void UnlockScript::Landed() {
    if (SceneObject* ground = _groundDisplay.Get())
        Tweens::PunchScale(ground->GetTransform(), Vector3(0.2f), 0.1f, 10, 1);
    PriceLabel::Write(_currentPriceText.Get(), _currencyImg.Get(), _unlockData._currencyType,
                      _unlockData._currencySprite, _currentPrice);
    GameHaptic(GetWorld(), HapticType::MediumImpact);
    if (_currentPrice <= 0 && !_unlock && flights_.InFlight() == 0) Unlock();
}

void UnlockScript::Update() {
    // A paid price with nothing left in the air opens the spot, also one stored by an earlier launch.
    if (!refused_ && !_unlock && _currentPrice <= 0 && flights_.InFlight() == 0) Unlock();
}

void UnlockScript::Unlock() {
    _unlock = true;
    if (CustomEventManager::cohorte()) SaveManager::Instance()->SetPlayerLevel();
    if (CustomEventManager* events = CustomEventManager::Instance()) events->SetCustomLevelFinished(_name);
    SaveManager::Instance()->SetBool(_name, true);
    CheckUnlock();
    SoundManager::Play(SoundId::UNLOCK);
    FXManager::Burst(ParticleId::BUILD,
                     _objToUnlock ? _objToUnlock->GetTransform().Position() : GetTransform().Position());
    GameHaptic(GetWorld(), HapticType::HeavyImpact);
    _playerEnter = false;
    StopRoutine(paying_);
}
