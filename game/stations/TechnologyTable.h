#pragma once
// The technology table: the station where the player buys technology tiers one after the other.
// Tier i is on sale while the player level is i + 1; the player pays it one unit a tick with the
// paying-in routine, and a paid tier raises the player level by one, which opens the unlock spots
// waiting for it. A player who stays on the table goes on to pay the next tier once the half-second
// guard after a purchase is over. When the last tier is bought the table shuts.
//
// The remaining price of the tier on sale is stored at every payment and read back at launch, so a
// part-payment survives closing the game; the full price is written only when a tier goes on sale
// and when a new level is created. A level below 1 (a debug jump) puts tier 0 on sale.
#include "game/stations/PaymentFlights.h"
#include "game/stations/TechnoLevelData.h"

#include "platform/base/Object.h"
#include "platform/physics/TriggerReceiver.h"
#include "platform/runtime/Component.h"

#include <string>
#include <vector>

namespace Engine {
class Collider;
class Image;
class SceneObject;
class Text;
} // namespace Engine

class TechnologyTable : public Engine::Component, public Engine::TriggerReceiver {
public:
    static constexpr const char* kPlayerTag = "Player";
    // The purchase's name in the game events.
    static constexpr const char* kEventName = "TechTable";
    static constexpr float kNextLevelGuardSeconds = 0.5f;

    // --- scene data
    std::vector<TechnoLevelData> _levelData;
    std::string _name;
    Engine::Weak<Engine::Text> _price;
    Engine::Weak<Engine::Image> _img;
    Engine::Weak<Engine::SceneObject> _trigger;

    // --- state
    bool _playerEnter = false; // the player stands on the table (and is charged outside the guard)
    int _currentLevel = 0;
    int _currentPrice = 0;
    bool _nextLevel = false;

    // A tier is on sale (the table is not shut).
    bool OnSale() const { return _currentLevel >= 0 && _currentLevel < static_cast<int>(_levelData.size()); }
    int InFlight() const { return flights_.InFlight(); }
    std::string PriceKey() const { return _name + "_price"; }

    void SetCurrentLevel();
    void ResetSavedProgress();

    static void Bind(Engine::TypeBuilder<TechnologyTable>& b);

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;

private:
    void StartCharging();
    void Paid(int taken);
    void Landed();
    void TierPurchased();
    Engine::Routine ClearNextLevel();
    int TierFor(int playerLevel) const;

    Engine::Weak<Engine::Collider> _collider;
    PaymentFlights flights_;
    Engine::RoutineHandle paying_;
    bool refused_ = false;
};
