#pragma once
// An unlock spot: a marked place on the ground where a hidden station, worker or decoration appears
// once the player has paid its price. While the player stands on it, the paying-in routine takes one
// payment a tick and a piece flies to the spot for each; the remaining price is stored at every
// payment and counts down on the label as the pieces land. Some spots wait for a player level first.
// In the test cohort each paid spot raises the player level, and flagged spots drop their level.
//
// A spot opens when the last piece in the air has landed on a paid price. One that finds its price
// paid with nothing in the air and is not open yet (the game was closed while pieces flew) opens
// too, so no paid spot stays shut.
#include "game/stations/PaymentFlights.h"
#include "game/stations/UnlockData.h"

#include "platform/base/Object.h"
#include "platform/physics/TriggerReceiver.h"
#include "platform/runtime/Component.h"

#include <string>

namespace Engine {
class Collider;
class Image;
class SceneObject;
class Text;
} // namespace Engine

class UnlockScript : public Engine::Component, public Engine::TriggerReceiver {
public:
    static constexpr const char* kPlayerTag = "Player";

    // --- scene data
    std::string _name; // the spot's store key, unique across spots and stations
    UnlockData _unlockData;
    Engine::Weak<Engine::SceneObject> _groundDisplay;
    Engine::Weak<Engine::SceneObject> _priceDisplay;
    Engine::Weak<Engine::SceneObject> _levelDisplay;
    Engine::Weak<Engine::Text> _currentPriceText;
    Engine::Weak<Engine::Text> _currentLevelText;
    Engine::Weak<Engine::Image> _currencyImg;
    Engine::Weak<Engine::SceneObject> _objToUnlock;
    int _basePriceByStack = 1; // asked per tick; 0 asks for one unit
    bool _ChangeLevelWithCohorte = false;

    // --- state
    bool _unlock = false;
    bool _playerEnter = false;
    int _currentPrice = 0;

    int GetUnlockablePrice() const { return _unlockData._unlockPrice; }
    // Pieces on their way to the spot.
    int InFlight() const { return flights_.InFlight(); }

    virtual void Init();
    virtual void CheckUnlock();
    virtual void CheckLevel();
    virtual void GetResource();
    void SetUI();
    // Back to unpaid at the full price (a new level).
    void ResetSavedProgress();

    std::string PriceKey() const { return _name + "_price"; }

    static void Bind(Engine::TypeBuilder<UnlockScript>& b);

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;

private:
    void Paid(int taken);
    void Landed();
    void Unlock();
    bool Paying() const;

    Engine::Weak<Engine::Collider> _collider;
    PaymentFlights flights_;
    Engine::RoutineHandle paying_;
    bool refused_ = false;
};
