#pragma once
// Turns the input manager's move intent into walking. While a finger is held in play, the character
// moves in the intent's direction (the floating joystick's) relative to the camera's heading, turns
// smoothly toward it and the view switches to the moving camera; when the finger lifts it stops, the
// view returns to the game camera and the player announces the release. A hold whose touch is lost
// stops the character the same way but announces nothing. Outside play and in mini-games the body
// does not move.
#include "game/core/CoreTypes.h"
#include "game/core/MoveIntent.h"
#include "game/player/PlayerMotion.h"

#include "platform/runtime/Component.h"
#include "platform/base/Math.h"
#include "platform/base/Object.h"
#include "platform/reflection/Binding.h"

namespace Engine {
class FloatingJoystick;
class RigidBody;
} // namespace Engine

class Player;

class PlayerController : public Engine::Component, public PlayerMotion {
public:
    // --- scene data
    Engine::Weak<Engine::FloatingJoystick> _joystick;
    float _movementSpeed = 6;   // world units per second
    float _underWaterSpeed = 3; // in the river

    // --- state
    Engine::Vector3 _inputBuffer{0, 0, 0};
    Engine::Quaternion _lookRotation{1, 0, 0, 0};
    bool _isTouch = false;
    float _currentSpeed = 6;

    void ChangeMovementSpeed(bool _value) override;
    void EnableJoystick(bool _value) override;

    static void Bind(Engine::TypeBuilder<PlayerController>& b);

protected:
    void Awake() override;
    void Update() override;
    void FixedUpdate() override;

private:
    void OnStateChanged(GameState state);
    void Init();
    // Reads this frame's move intent.
    void Steer();
    void HoldMove(const MoveIntent& intent);
    void HoldStop(bool released);
    bool Steerable() const;
    static void ToCamera(const char* name);

    Engine::Weak<Player> _player;
    Engine::Weak<Engine::RigidBody> _rb;
};
