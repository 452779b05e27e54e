#pragma once
// The character's poses: the animator's walking, speed and in-water parameters, and whether the body
// (its model and its collider) is shown.
#include "platform/base/Object.h"

namespace Engine {
class AnimationController;
class Collider;
class SceneObject;
} // namespace Engine

class PlayerPoses {
public:
    // --- scene data
    Engine::Weak<Engine::AnimationController> _anim; // "isMoving", "speed", "inWater", "isCarrying"
    Engine::Weak<Engine::SceneObject> _character;

    // --- state
    bool isMoving = false;

    void SetPlayerMovement(bool _value);
    void SetPlayerMovementSpeed(float _value);
    void SetPanAnim(bool _value);
    // Something on the resource stack: the model walks with its arms up.
    void SetCarrying(bool _value);
    // The model and `collider` (the body's, none for no collider) are shown or hidden together.
    void ShowBody(bool visible, Engine::Collider* collider);
};
