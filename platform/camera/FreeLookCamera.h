#pragma once
// A virtual camera orbiting a target: it sits `radius` behind and `height` above the target, turned
// by `xAxis` degrees around the vertical, and looks at the look-at target (the orbited one when none
// is set). `orbitSpeed` turns it by itself, in degrees per second. Without a target it keeps its
// object's pose.
#include "platform/camera/VirtualCameraBase.h"
#include "platform/reflection/Binding.h"
#include "platform/runtime/SceneObject.h"

namespace Engine {

class FreeLookCamera : public VirtualCameraBase {
public:
    static void Bind(Engine::TypeBuilder<FreeLookCamera>& b);
    Weak<SceneObject> follow;
    Weak<SceneObject> lookAt;
    float radius = 5.0f;
    float height = 2.0f;
    float xAxis = 0.0f;      // degrees around the vertical
    float orbitSpeed = 0.0f; // degrees per second

protected:
    CameraState ComputeState(float deltaTime) override;
};

} // namespace Engine
