#pragma once
// The highlight of a convert zone: shown while the player is inside the zone's trigger volume.
#include "platform/base/Object.h"
#include "platform/physics/TriggerReceiver.h"
#include "platform/reflection/Binding.h"
#include "platform/runtime/Component.h"

namespace Engine {
class SceneObject;
}

class ConvertZoneFeedback : public Engine::Component, public Engine::TriggerReceiver {
public:
    static constexpr const char* kPlayerTag = "Player";

    Engine::Weak<Engine::SceneObject> _Feedback;

    static void Bind(Engine::TypeBuilder<ConvertZoneFeedback>& b);

protected:
    void Start() override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;

private:
    void Show(bool shown);
};
