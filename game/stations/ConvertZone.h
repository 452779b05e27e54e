#pragma once
// A convert zone: while the player stands in it, every `_convertTime` seconds it takes
// `_valueRequired` of one stored resource and throws `_nbRessourceToPlayer` pieces of another onto
// the ground around `_defaultSpawn`, where the player picks them up. When the player cannot pay, it
// stalls until the player leaves and comes back. While `_maxLoosePieces` of its pieces lie untaken
// (0: no bound) it takes no payment and waits for one of them to be taken.
#include "game/core/CoreTypes.h"
#include "game/core/MinMax.h"
#include "game/player/ResourceDrop.h"

#include "platform/base/Object.h"
#include "platform/physics/TriggerReceiver.h"
#include "platform/runtime/Component.h"

namespace Engine {
class ObjectTemplate;
class SceneObject;
class Text;
} // namespace Engine

class ConvertZone : public Engine::Component, public Engine::TriggerReceiver {
public:
    // --- scene data
    CurrencyType _ressourceToConvert = CurrencyType::GOLD;
    int _valueRequired = 1;
    Engine::Weak<Engine::Text> _convertText;
    int _nbRessourceToPlayer = 1;
    Engine::Weak<Engine::Text> _newValueText;
    float _convertTime = 1;
    MinMaxFloat _xPlacementLimit{1, 2};
    MinMaxFloat _zPlacementLimit{1, 2};
    const Engine::ObjectTemplate* ConvertRessourceTemplate = nullptr;
    Engine::Weak<Engine::SceneObject> _defaultSpawn;
    int _maxLoosePieces = 30;

    // --- state
    bool _playerEnter = false;

    const ResourceDrop& Drops() const { return drop_; }
    // Conversions done since the zone started, for the inspector and tests.
    int Conversions() const { return conversions_; }

    static void Bind(Engine::TypeBuilder<ConvertZone>& b);

protected:
    void Start() override;
    void OnDestroy() override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;

private:
    Engine::Routine Convert();

    ResourceDrop drop_;
    Engine::RoutineHandle converting_;
    int conversions_ = 0;
    bool refused_ = false;
};
