#pragma once
// A guide arrow. Players who have completed the tutorial must not see it: half a second after its
// first frame it removes its object if the tutorial is completed. With a target (the registered name
// of a component, "River"), it hovers over the first active object of the loaded scenes that carries
// one, bouncing, found again whenever the location changes; over a target with a box, it stands on
// the point of the box nearest to the player.
#include "platform/base/Object.h"
#include "platform/reflection/Binding.h"
#include "platform/runtime/Component.h"

#include <string>

namespace Engine {
class SceneObject;
class World;
} // namespace Engine

class ArrowTuto : public Engine::Component {
public:
    static constexpr float kDelay = 0.5f;
    static constexpr const char* kPlayerTag = "Player";

    // Scene data.
    std::string _target;
    float _height = 3;     // above the target's origin
    float _bounce = 0.5f;  // how high it bounces
    float _period = 0.8f;  // seconds a bounce takes

    // The first active object of the loaded scenes with a component registered as `typeName`.
    static Engine::SceneObject* FindByComponent(Engine::World& world, const std::string& typeName);

    static void Bind(Engine::TypeBuilder<ArrowTuto>& b);

protected:
    void Start() override;
    void Update() override;

private:
    Engine::Routine RemoveWhenCompleted();

    Engine::Weak<Engine::SceneObject> target_, player_;
};
