/*
 * Passes the player's pose changes to the animator and shows or hides the body. Without an
 * animator the parameter calls do nothing.
 */
#include "game/player/PlayerPoses.h"

#include "platform/animation/AnimationController.h"
#include "platform/physics/Collider.h"
#include "platform/runtime/SceneObject.h"

using namespace Engine;

void PlayerPoses::SetPlayerMovement(bool _value) {
    if (AnimationController* a = _anim.Get()) a->SetBool("isMoving", _value);
    // Kept outside the animator check, so the flag follows the last call even when no animator is
    // there.
    isMoving = _value;
}

void PlayerPoses::SetPlayerMovementSpeed(float _value) {
    if (AnimationController* a = _anim.Get()) a->SetFloat("speed", _value);
}

void PlayerPoses::SetPanAnim(bool _value) {
    if (AnimationController* a = _anim.Get()) a->SetBool("inWater", _value);
}

void PlayerPoses::SetCarrying(bool _value) {
    AnimationController* a = _anim.Get();
    // A controller that lacks this parameter is left alone.
    if (a && a->HasParameter("isCarrying", AnimatorParameterType::Bool)) a->SetBool("isCarrying", _value);
}

void PlayerPoses::ShowBody(bool visible, Collider* collider) {
    if (SceneObject* character = _character.Get()) character->SetActive(visible);
    if (collider) collider->SetEnabled(visible);
}
