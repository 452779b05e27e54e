/*
 * Passes the walking flag to the animation controller on the worker's own object, looked up at
 * Start or by an earlier SetAnimation; without a controller the call has no effect.
 */
#include "game/stations/Worker.h"

#include "platform/animation/AnimationController.h"
#include "platform/reflection/Reflection.h"
#include "platform/runtime/SceneObject.h"

void Worker::Bind(Engine::TypeBuilder<Worker>& b) {
    b.Method("SetAnimation", &Worker::SetAnimation, {"value"});
}

void Worker::Start() {
    _anim.Reset(Owner().GetComponent<Engine::AnimationController>());
}

void Worker::SetAnimation(bool value) {
    // A walk may start before the worker's first frame.
    if (!_anim) _anim.Reset(Owner().GetComponent<Engine::AnimationController>());
    if (Engine::AnimationController* a = _anim.Get()) a->SetBool("Moving", value);
}
