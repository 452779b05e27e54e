#pragma once
// Holds its object at one rotation in the world whatever its parent does: a label carried by the
// turning character keeps facing the camera.
#include "platform/base/Math.h"
#include "platform/reflection/Binding.h"
#include "platform/runtime/Component.h"

class FixedRotation : public Engine::Component {
public:
    static void Bind(Engine::TypeBuilder<FixedRotation>& b);
    Engine::Quaternion _rotation = Engine::IdentityRotation();

    void LateUpdate() override;
};
