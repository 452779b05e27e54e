#pragma once
// The plain virtual camera: sits where its object is, or follows a target at a world-space offset,
// and turns towards a look-at target when it has one. It moves its own object to the pose it works
// out, so its position is where the view is.
#include "platform/camera/VirtualCameraBase.h"
#include "platform/reflection/Binding.h"
#include "platform/runtime/SceneObject.h"

namespace Engine {

class VirtualCamera : public VirtualCameraBase {
public:
    static void Bind(Engine::TypeBuilder<VirtualCamera>& b);
    Weak<SceneObject> follow;
    Vector3 followOffset{0, 0, 0};
    Weak<SceneObject> lookAt;
    Vector3 lookAtOffset{0, 0, 0};

protected:
    CameraState ComputeState(float deltaTime) override;
};

} // namespace Engine
