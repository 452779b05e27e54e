#pragma once
// The river: where the gold chain starts. While the player walks in it, the player moves at its
// underwater speed, the current pushes the body downstream, and every `_riverTimer` seconds of
// walking `_gainValue` dirt is scooped onto the plate, up to a full gauge of 100. The river keeps
// `_nuggetsPool` glinting nuggets alive on its bed (2.5 units below its origin): one picked up comes
// back `_spawnTimer` seconds later, one that expires is replaced on the next frame. A player who
// already carries pans of dirt gains nothing here.
#include "platform/physics/TriggerReceiver.h"
#include "platform/runtime/Component.h"

namespace Engine {
class ObjectTemplate;
template <typename T> class TypeBuilder;
} // namespace Engine

class River : public Engine::Component, public Engine::TriggerReceiver {
public:
    // How far below the river's origin its nuggets lie.
    static constexpr float kBedDepth = 2.5f;
    static constexpr const char* kPlayerTag = "Player";

    // --- scene data
    float _gainValue = 10;
    float _riverTimer = 0.5f;
    float _riverForcePush = 50;
    float _xlimitNuggetGeneration = 3;
    float _zlimitNuggetGeneration = 1;
    const Engine::ObjectTemplate* _nuggetTemplate = nullptr; // carries a HighlightNugget
    // The most nuggets scene data may keep alive (docs/scene-format.md).
    static constexpr int kMostNuggets = 1000;
    int _nuggetsPool = 5;
    float _spawnTimer = 3;

    // --- state
    float _timerBuffer = 0;
    bool _playerEnter = false;
    int _nuggetPoolBuffer = 0; // the live nuggets, once the first frame's have spawned

    // One replacement nugget: after `_spawnTimer` seconds when `_value` is true, else on the next frame.
    void GenerateNewNugget(bool _value);
    // `_nuggetsPool` more nuggets at once, on top of those alive.
    void ResetRiver();

    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerStay(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;

    static void Bind(Engine::TypeBuilder<River>& b);

protected:
    void Start() override;
    void Update() override;

private:
    // `count` nuggets after `seconds`, from one routine.
    void SpawnAfter(double seconds, int count);
    void SpawnOne();
};
