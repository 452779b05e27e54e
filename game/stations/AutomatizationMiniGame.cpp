/*
 * Turns the player's stored currency into a queue of orders, and the orders into pieces on the
 * ground, on two separate clocks. Entering the trigger starts the Pay coroutine, which takes the
 * price after each wait and adds an order; leaving stops it. Update works the queue off, one order
 * per worker period, and Produce drops the pieces. The two sides meet in _convertStack and
 * orderCosts_, which grow and shrink together, so RefundQueue knows what the unmade orders cost.
 */
#include "game/stations/AutomatizationMiniGame.h"

#include "game/core/AmountText.h"
#include "game/core/Amounts.h"
#include "game/core/SaveManager.h"
#include "game/player/Haptic.h"
#include "game/player/Player.h"
#include "game/player/Ressource.h"
#include "game/stations/ZoneVisits.h"

#include "platform/animation/AnimationController.h"
#include "platform/base/Log.h"
#include "platform/physics/Collider.h"
#include "platform/reflection/Reflection.h"
#include "platform/scene/FieldChecks.h"
#include "platform/resources/ObjectTemplate.h"
#include "platform/ui/Sprite.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/World.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <cmath>

using namespace Engine;

// Start checks the limits declared here, and a broken one makes the station refuse payment. A
// price of 0 passes and gives free orders. A worker period of 0 does not, and Update then never
// divides by it, since it returns first when no order waits.
void AutomatizationMiniGame::Bind(TypeBuilder<AutomatizationMiniGame>& b) {
    using A = AutomatizationMiniGame;
    b.Field("_ressourceToConvert", &A::_ressourceToConvert)
        .Field("_valueRequired", &A::_valueRequired)
        .AtLeast(0)
        .Field("_convertRessourceImg", &A::_convertRessourceImg)
        .Field("_convertRessourceSprite", &A::_convertRessourceSprite)
        .Field("_convertText", &A::_convertText)
        .Field("_newRessourceTemplate", &A::_newRessourceTemplate)
        .Required()
        .Field("_nbRessourceToPlayer", &A::_nbRessourceToPlayer)
        .AtMost(ResourceDrop::kMostPieces)
        .Field("_newRessourceImg", &A::_newRessourceImg)
        .Field("_newRessourceSprite", &A::_newRessourceSprite)
        .Field("_newValueText", &A::_newValueText)
        .Field("_stationWorker", &A::_stationWorker)
        .Field("_workerFeedbackRessourceImg", &A::_workerFeedbackRessourceImg)
        .Field("_workerFill", &A::_workerFill)
        .Field("_workerStackText", &A::_workerStackText)
        .Field("_workerCraftFeedback", &A::_workerCraftFeedback)
        .Field("_workerTimer", &A::_workerTimer)
        .Above(0)
        .Field("_defaultSpawn", &A::_defaultSpawn)
        .Field("_particlesFeedback", &A::_particlesFeedback)
        .Field("_xPlacementLimit", &A::_xPlacementLimit)
        .Field("_zPlacementLimit", &A::_zPlacementLimit)
        .Field("_convertTime", &A::_convertTime)
        .Field("_maxLoosePieces", &A::_maxLoosePieces);
}

namespace {
void SetSprite(const Weak<Image>& image, Sprite* sprite) {
    if (Image* img = image.Get()) img->sprite = sprite;
}
} // namespace

void AutomatizationMiniGame::Start() {
    _workerTimerBuffer = 0;
    if (Text* t = _convertText.Get()) t->SetText(AmountText(_valueRequired));
    if (Text* t = _newValueText.Get()) t->SetText(AmountText(_nbRessourceToPlayer));
    if (SceneObject* bubble = _workerCraftFeedback.Get()) bubble->SetActive(false);
    SetSprite(_convertRessourceImg, _convertRessourceSprite);
    SetSprite(_newRessourceImg, _newRessourceSprite);
    SetSprite(_workerFeedbackRessourceImg, _newRessourceSprite);
    SetConvertStackBuffer(0);
    // A negative price would hand the input out, a worker with no period never finish an order and
    // a missing output piece leave every order paid for and never made.
    refused_ = !CheckDeclaredFields(*this, "the station takes no order");
    ZoneVisits::Subscribe(*this);
}

// If the quit handler has already refunded, RefundQueue finds an empty queue and does nothing, so
// no order is given back twice.
void AutomatizationMiniGame::OnDestroy() {
    RefundQueue();
    drop_.Cancel();
}

void AutomatizationMiniGame::OnApplicationQuit() {
    RefundQueue();
}

// Switches the worker's display only when the queue starts or runs empty, with the bubble's own
// active state as the memory of which: 0 to 1 shows it, 1 to 2 changes just the label, 1 to 0
// hides it. Without a bubble, the animation and particles are not switched either.
void AutomatizationMiniGame::SetConvertStackBuffer(int value) {
    _convertStack = value;
    if (Text* label = _workerStackText.Get()) {
        label->SetText(AmountText(value));
        Tweens::PunchScale(label->GetTransform(), Vector3(0.2f), 0.2f, 10, 1);
    }
    SceneObject* bubble = _workerCraftFeedback.Get();
    const bool shown = bubble && bubble->ActiveSelf();
    if (value > 0 && bubble && !shown) {
        if (AnimationController* a = _stationWorker.Get()) a->SetBool("Active", true);
        bubble->SetActive(true);
        if (SceneObject* p = _particlesFeedback.Get()) p->SetActive(true);
    } else if (value <= 0 && shown) {
        if (AnimationController* a = _stationWorker.Get()) a->SetBool("Active", false);
        bubble->SetActive(false);
        if (SceneObject* p = _particlesFeedback.Get()) p->SetActive(false);
    }
}

void AutomatizationMiniGame::OnTriggerEnter(Collider& other) {
    if (ZoneVisits::Entered(*this, other, _playerEnter) && !refused_) paying_ = StartRoutine(Pay(), "paying");
}

void AutomatizationMiniGame::OnTriggerExit(Collider& other) {
    // The queue is not touched: the worker goes on.
    if (ZoneVisits::Left(*this, other, _playerEnter)) StopRoutine(paying_);
}

// Takes one payment per _convertTime until the store falls short, then ends until a new visit
// starts it again. With a price of 5 and 12 stored, it pays down to 7, then to 2, and breaks
// before a third wait. Nothing suspends between the debit and the new order, so a stop on leaving
// cannot split a payment.
Routine AutomatizationMiniGame::Pay() {
    while (_playerEnter) {
        if (SaveManager::Instance()->GetPlayerCurrency(_ressourceToConvert) < _valueRequired) break;
        co_await WaitForSeconds(_convertTime);
        // Read after the wait: what the player picked up meanwhile stays in the store.
        SaveManager* save = SaveManager::Instance();
        const int c = save->GetPlayerCurrency(_ressourceToConvert);
        // Checked again because the store may have shrunk during the wait, and the subtraction
        // below must not go negative.
        if (c < _valueRequired) break;
        if (Player* player = Player::Instance()) {
            if (_ressourceToConvert == CurrencyType::DIRT)
                player->Stacks().RemovePanFromStack();
            else if (_valueRequired > 0)
                player->Stacks().RemoveCurrencyFromStack(_ressourceToConvert, _valueRequired);
        }
        GameHaptic(GetWorld(), HapticType::MediumImpact);
        // Whole numbers throughout: c is at least the price here, so nothing wraps or rounds.
        save->SetPlayerCurrency(_ressourceToConvert, c - _valueRequired);
        save->Owe(_ressourceToConvert, _valueRequired);
        GameHaptic(GetWorld(), HapticType::HeavyImpact);
        // One entry per order, at the price it was paid; Update takes them from the front, oldest
        // first.
        orderCosts_.push_back(_valueRequired);
        SetConvertStackBuffer(_convertStack + 1);
    }
    co_await NextFrame();
}

// Makes at most one order per frame and restarts the timer from 0, so time past the period is not
// carried over. The timer moves only while orders wait; with a period of 3, a timer at 1.5 fills
// the gauge to half.
void AutomatizationMiniGame::Update() {
    if (_convertStack <= 0) return;
    if (_workerTimerBuffer >= _workerTimer) {
        if (!drop_.HasRoom(_maxLoosePieces)) return; // the order waits, done, until a piece is taken
        _workerTimerBuffer = 0;
        // The order's input is made into its pieces, which are owed in their turn.
        if (!orderCosts_.empty()) {
            if (SaveManager* save = SaveManager::Instance())
                save->ReleaseOwed(_ressourceToConvert, orderCosts_.front());
            orderCosts_.pop_front();
        }
        Produce();
        SetConvertStackBuffer(_convertStack - 1);
    }
    if (Image* fill = _workerFill.Get()) fill->SetFillAmount(_workerTimerBuffer / _workerTimer);
    _workerTimerBuffer += GetWorld().GetClock().DeltaTime();
}

// Pieces start from _defaultSpawn, or from the station itself when there is none. Each is marked
// owed as soon as Drop returns it, in the frame that releases the order's input.
void AutomatizationMiniGame::Produce() {
    if (!_newRessourceTemplate) return; // refused at the start: no order was taken
    const SceneObject* spawn = _defaultSpawn.Get();
    const Vector3 from = spawn ? spawn->GetTransform().Position() : GetTransform().Position();
    for (int i = 0; i < _nbRessourceToPlayer; ++i) {
        SceneObject* piece = drop_.Drop(*this, *_newRessourceTemplate, from, _xPlacementLimit,
                                        _zPlacementLimit, 0, [this](SceneObject& p) {
                                            if (Ressource* r = p.GetComponent<Ressource>()) r->SetRessource();
                                            p.SetParent(&Owner());
                                        });
        if (Ressource* r = piece ? piece->GetComponent<Ressource>() : nullptr) r->SetOwed();
    }
}

// Returns the cost of the queued orders in one sum and rebuilds the player's stack. Three orders
// at 5 give back 15 and stack 15 pieces, or for dirt 3 pans, one an order. Without a SaveManager
// the queue is kept, so a later call can still refund it.
void AutomatizationMiniGame::RefundQueue() {
    if (orderCosts_.empty()) return;
    SaveManager* save = SaveManager::Instance();
    if (!save) return;
    int total = 0;
    for (int cost : orderCosts_)
        total = Amounts::Add(total, cost);
    const int orders = static_cast<int>(orderCosts_.size());
    orderCosts_.clear();
    save->ReturnOwed(_ressourceToConvert, total);
    // The stack shows the store: a pan back for each pan paid, a piece for each piece.
    if (Player* player = Player::Instance(); player && _ressourceToConvert != CurrencyType::MONEY) {
        if (_ressourceToConvert == CurrencyType::DIRT) {
            for (int i = 0; i < orders; ++i)
                player->Stacks().AddPlayerStack(CurrencyType::DIRT, 1);
        } else if (total > 0) {
            player->Stacks().AddPlayerStack(_ressourceToConvert, total);
        }
    }
    Debug::Log(Owner().Path() + ": " + std::to_string(orders) + " orders not made; their " +
               std::to_string(total) + " " + ToString(_ressourceToConvert) + " went back to the player");
}
