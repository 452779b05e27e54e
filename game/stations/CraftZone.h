#pragma once
// A station that needs no payment: it drops one piece of its resource around itself every
// `_craftTimer` seconds, for ever, and its gauge shows the progress of the next piece.
#include "game/core/MinMax.h"
#include "game/player/ResourceDrop.h"

#include "platform/runtime/Component.h"
#include "platform/base/Object.h"
#include "platform/reflection/Binding.h"

namespace Engine {
class Image;
class ObjectTemplate;
} // namespace Engine

class CraftZone : public Engine::Component {
public:
    // Height of the landing spot above the zone.
    static constexpr float kDropHeight = 0.5f;

    const Engine::ObjectTemplate* _currencyTemplate = nullptr;
    MinMaxFloat _xPlacementLimit{1, 2};
    MinMaxFloat _zPlacementLimit{1, 2};
    float _craftTimer = 3;
    Engine::Weak<Engine::Image> _img;

    float _timerBuffer = 0;

    const ResourceDrop& Drops() const { return drop_; }

    static void Bind(Engine::TypeBuilder<CraftZone>& b);

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    ResourceDrop drop_;
    bool refused_ = false;
};
