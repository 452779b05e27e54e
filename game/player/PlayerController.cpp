/*
 * Turns the input manager's move intent into walking. Update reads the intent, keeps a
 * camera-relative direction in _inputBuffer and turns the character towards it, while FixedUpdate
 * moves the rigid body along that same direction. _isTouch links the two: HoldMove sets it when a
 * move begins, HoldStop clears it, and while it is false neither turns or moves anything. MENU
 * returns the character to the origin with its body frozen, and GAME frees the body.
 */
#include "game/player/PlayerController.h"

#include "game/core/InputManager.h"
#include "game/core/StateManager.h"
#include "game/player/Player.h"

#include "platform/camera/Camera.h"
#include "platform/reflection/Reflection.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/World.h"
#include "platform/physics/RigidBody.h"
#include "platform/ui/FloatingJoystick.h"
#include "toolkit/inspector/Command.h"
#include "toolkit/camera/CameraManager.h"
#include "toolkit/camera/ManagedCamera.h"

using namespace Engine;

namespace {
// A missing state manager counts as not in play, so the character stands still.
bool InPlay() {
    const StateManager* states = StateManager::Instance();
    return states && states->CurrentState == GameState::GAME;
}

// A zero vector stays zero instead of turning into NaN.
Vector3 Normalised(Vector3 v) {
    const float length = glm::length(v);
    return length > 1e-6f ? v / length : Vector3(0);
}
} // namespace

void PlayerController::Bind(TypeBuilder<PlayerController>& b) {
    b.Field("_joystick", &PlayerController::_joystick)
        .Field("_movementSpeed", &PlayerController::_movementSpeed)
        .Attribute(VorplexTools::Velkor::Command(""))
        .Field("_underWaterSpeed", &PlayerController::_underWaterSpeed)
        .Attribute(VorplexTools::Velkor::Command(""))
        .Method("EnableJoystick", &PlayerController::EnableJoystick, {"_value"})
        .Method("ChangeMovementSpeed", &PlayerController::ChangeMovementSpeed, {"_value"});
}

void PlayerController::Awake() {
    _player.Reset(Owner().GetComponent<Player>());
    // A player made from a template knows no scene object: it takes the scene's joystick.
    if (!_joystick) _joystick.Reset(GetWorld().FindFirst<FloatingJoystick>());
    _rb.Reset(Owner().GetComponent<RigidBody>());
    if (StateManager* states = StateManager::Instance())
        states->OnGameStateChanged.Add([this](GameState s) { OnStateChanged(s); }, this);
}

void PlayerController::OnStateChanged(GameState state) {
    if (state == GameState::GAME) {
        if (RigidBody* rb = _rb.Get()) rb->SetKinematic(false);
    } else if (state == GameState::MENU) {
        Init();
    }
}

void PlayerController::Init() {
    GetTransform().SetPositionAndRotation(Vector3(0), IdentityRotation());
    _inputBuffer = Vector3(0);
    _currentSpeed = _movementSpeed;
    // Ends a running move without going through HoldStop, so no release event is raised on the way
    // to the menu.
    _isTouch = false;
    if (FloatingJoystick* j = _joystick.Get()) j->Owner().SetActive(true);
    if (RigidBody* rb = _rb.Get()) {
        // Stopped as well as frozen, so that speed from the last play does not come back when GAME
        // frees the body.
        rb->SetVelocity(Vector3(0));
        rb->SetKinematic(true);
    }
}

void PlayerController::ChangeMovementSpeed(bool _value) {
    _currentSpeed = _value ? _underWaterSpeed : _movementSpeed;
}

void PlayerController::EnableJoystick(bool _value) {
    if (FloatingJoystick* j = _joystick.Get()) j->Owner().SetActive(_value);
    // Without the joystick the body is kinematic, so forces and collisions do not push the
    // character about.
    if (RigidBody* rb = _rb.Get()) rb->SetKinematic(!_value);
}

bool PlayerController::Steerable() const {
    const Player* player = _player.Get();
    return InPlay() && player && !player->miniGame;
}

void PlayerController::ToCamera(const char* name) {
    auto* cameras = VorplexTools::CameraManager::CameraManager::Instance();
    if (!cameras) return;
    if (auto* camera = cameras->GetManagedCamera(name)) camera->Transition();
}

void PlayerController::Steer() {
    const InputManager* input = InputManager::Instance();
    if (!input) return;
    const MoveIntent intent = input->Intent();
    switch (intent.phase) {
    // None is not a release: a move under way keeps its last direction until Released or Lost
    // arrives.
    case MoveIntent::Phase::None:
        break;
    case MoveIntent::Phase::Held:
        HoldMove(intent);
        break;
    case MoveIntent::Phase::Released:
        HoldStop(/*released=*/true);
        break;
    case MoveIntent::Phase::Lost:
        HoldStop(/*released=*/false);
        break;
    }
}

void PlayerController::HoldMove(const MoveIntent& intent) {
    if (!Steerable()) return;
    Player& player = *_player.Get();
    // The camera and the walking pose change once per move, on its first held frame; direction and
    // strength are renewed on each one.
    if (!_isTouch) {
        _isTouch = true;
        ToCamera("MovingCamera");
        player.Poses().SetPlayerMovement(true);
    }
    const float h = intent.direction.x;
    const float v = intent.direction.y;
    Vector3 forward(0, 0, 1), right(1, 0, 0);
    if (const Camera* camera = Camera::Main()) {
        forward = camera->GetTransform().Forward();
        right = camera->GetTransform().Right();
    }
    // Flattened before it is normalised, so the camera's pitch does not slow the walk: (0, -0.6,
    // 0.8) becomes (0, 0, 1).
    forward.y = 0;
    // A camera looking straight down has no heading: no movement rather than NaN.
    const Vector3 f = Normalised(forward);
    // The length of the input is kept, so a direction of (0, 0.5) walks at half speed. When the
    // camera looks straight down, f is zero and only the sideways part is left.
    _inputBuffer = f * v + right * h;
    player.Poses().SetPlayerMovementSpeed(intent.strength);
}

void PlayerController::HoldStop(bool released) {
    if (!Steerable() || !_isTouch) return;
    Player& player = *_player.Get();
    // Cleared before the release event is raised, so a listener that leads back here finds the
    // move already over.
    _isTouch = false;
    ToCamera("GameCamera");
    // Only a lifted finger is a release: a touch that went unseen starts nothing.
    if (released) player.ReleaseButton();
    player.Poses().SetPlayerMovement(false);
    player.Poses().SetPlayerMovementSpeed(0);
    if (RigidBody* rb = _rb.Get()) rb->SetVelocity(Vector3(0));
}

void PlayerController::Update() {
    Steer();
    if (!InPlay() || !_isTouch) return;
    _lookRotation = LookRotation(_inputBuffer, Vector3(0, 1, 0));
    Transform& t = GetTransform();
    // Turns by a share of the angle that is left, a tenth at 0.02 s, so the turn is quick at first
    // and then eases out.
    t.SetRotation(glm::slerp(t.Rotation(), _lookRotation, GetWorld().GetClock().DeltaTime() * 5));
}

void PlayerController::FixedUpdate() {
    if (!InPlay() || !_isTouch) return;
    RigidBody* rb = _rb.Get();
    if (!rb) return;
    // Moved in the fixed step, so the pace does not depend on the frame rate: a direction of
    // length 1, a speed of 5 and a step of 0.02 s give 0.1 units.
    rb->MovePosition(rb->Position() + _inputBuffer * _currentSpeed * GetWorld().GetClock().FixedDeltaTime());
}
