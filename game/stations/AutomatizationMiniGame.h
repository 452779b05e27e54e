#pragma once
// An automated conversion station: a convert zone with a hired worker. While the player stands in it,
// each payment of `_valueRequired` of the input adds one order to the worker's queue; the worker
// works the queue off by itself, one order every `_workerTimer` seconds, dropping the output pieces
// around the station whether or not the player is still there.
//
// Each payment reads the player's count after its wait, so what the player picked up meanwhile
// stays stored. A queued order's input is owed to the player (SaveManager::Owe) from its payment
// until the worker makes it, and each piece made is owed until the player takes it: orders still
// queued when the station goes (its location ends, or the game is closed) give their input back,
// pieces left lying give themselves back, and a launch returns whatever a killed run still owed.
#include "game/core/CoreTypes.h"
#include "game/core/MinMax.h"
#include "game/player/ResourceDrop.h"

#include "platform/base/Object.h"
#include "platform/physics/TriggerReceiver.h"
#include "platform/runtime/Component.h"

#include <deque>

namespace Engine {
class AnimationController;
class Image;
class ObjectTemplate;
class SceneObject;
class Sprite;
class Text;
} // namespace Engine

class AutomatizationMiniGame : public Engine::Component, public Engine::TriggerReceiver {
public:
    // --- scene data
    CurrencyType _ressourceToConvert = CurrencyType::NUGGET;
    int _valueRequired = 1;
    Engine::Weak<Engine::Image> _convertRessourceImg;
    Engine::Sprite* _convertRessourceSprite = nullptr;
    Engine::Weak<Engine::Text> _convertText;
    const Engine::ObjectTemplate* _newRessourceTemplate = nullptr;
    int _nbRessourceToPlayer = 1;
    Engine::Weak<Engine::Image> _newRessourceImg;
    Engine::Sprite* _newRessourceSprite = nullptr;
    Engine::Weak<Engine::Text> _newValueText;
    Engine::Weak<Engine::AnimationController> _stationWorker; // "Active"
    Engine::Weak<Engine::Image> _workerFeedbackRessourceImg;
    Engine::Weak<Engine::Image> _workerFill;
    Engine::Weak<Engine::Text> _workerStackText;
    Engine::Weak<Engine::SceneObject> _workerCraftFeedback;
    float _workerTimer = 3;
    Engine::Weak<Engine::SceneObject> _defaultSpawn;
    Engine::Weak<Engine::SceneObject> _particlesFeedback;
    MinMaxFloat _xPlacementLimit{1, 2};
    MinMaxFloat _zPlacementLimit{1, 2};
    float _convertTime = 1;

    // --- state
    int _convertStack = 0; // orders waiting; written only through SetConvertStackBuffer
    float _workerTimerBuffer = 0;
    bool _playerEnter = false;

    int convertStackBuffer() const { return _convertStack; }
    // Sets the queue, its label (punched) and the worker's bubble, animation and particles.
    void SetConvertStackBuffer(int value);

    const ResourceDrop& Drops() const { return drop_; }

    static void Bind(Engine::TypeBuilder<AutomatizationMiniGame>& b);

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;

private:
    Engine::Routine Pay();
    void Produce();
    // Gives back the input of the orders still queued.
    void RefundQueue();

    ResourceDrop drop_;
    Engine::RoutineHandle paying_;
    std::deque<int> orderCosts_; // what each queued order took from the store
    bool refused_ = false;
};
