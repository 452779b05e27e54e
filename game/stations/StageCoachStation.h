#pragma once
// The stage coach: the station that ends a location. The player pays its price with the paying-in
// routine; when the last piece lands on a paid price the coach drives off and then the location is
// completed with a win, once.
// A coach that finds its price paid with nothing in the air (the game was closed while pieces flew)
// completes the location too, so a paid coach never leaves the location unwinnable.
#include "game/stations/PaymentFlights.h"
#include "game/stations/TechnoLevelData.h"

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

class StageCoachStation : public Engine::Component, public Engine::TriggerReceiver {
public:
    static constexpr const char* kPlayerTag = "Player";

    // --- scene data
    std::string _name;
    TechnoLevelData _stageCoachData;
    Engine::Weak<Engine::Text> _price;
    Engine::Weak<Engine::Image> _img;
    int _basePriceByStack = 1; // asked per tick; 0 asks for one unit
    Engine::Weak<Engine::SceneObject> _trigger;
    // The child that drives off once the price is paid, before the location is won; none (or no
    // such child, or no time) wins at once.
    std::string _coachName = "Coach";
    float _leaveSeconds = 1.5f;
    float _leaveDistance = 14;

    // --- state
    bool _playerEnter = false;
    int _currentPrice = 0;
    bool _nextLevel = false;

    int InFlight() const { return flights_.InFlight(); }
    std::string PriceKey() const { return _name + "_price"; }

    void Init();
    void ResetSavedProgress();

    static void Bind(Engine::TypeBuilder<StageCoachStation>& b);

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;

private:
    void Paid(int taken);
    void Landed();
    void Complete();
    void ShowPrice();
    Engine::Routine WinAfterLeaving();
    void Win();

    Engine::Weak<Engine::Collider> _collider;
    PaymentFlights flights_;
    Engine::RoutineHandle paying_;
    bool refused_ = false;
};
