/*
 * Reapplies its bound rotation in every late update, overwriting any turn inherited from the
 * parent earlier in the frame.
 */
#include "game/core/FixedRotation.h"

#include "platform/reflection/Reflection.h"
#include "platform/runtime/SceneObject.h"

void FixedRotation::LateUpdate() {
    GetTransform().SetRotation(_rotation);
}

void FixedRotation::Bind(Engine::TypeBuilder<FixedRotation>& b) {
    b.Field("_rotation", &FixedRotation::_rotation);
}
