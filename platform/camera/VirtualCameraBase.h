#pragma once
// A virtual camera: a point of view the brain on the rendering camera can make live. The brain
// considers the enabled virtual cameras on active objects that are not inside another virtual camera
// (children of a group belong to the group), picks the one of highest priority and blends to it.
#include "platform/camera/CameraBlend.h"
#include "platform/reflection/Binding.h"
#include "platform/runtime/Component.h"

#include <cstdint>
#include <vector>

namespace Engine {

class VirtualCameraBase : public Component {
public:
    static void Bind(Engine::TypeBuilder<VirtualCameraBase>& b);
    int priority = 0;
    // Lens of this camera; groups take their live child's.
    float fieldOfView = 60.0f;

    int Priority() const { return priority; }
    void SetPriority(int value) { priority = value; }

    // Works out this frame's state (following targets, choosing children...) and keeps it.
    const CameraState& UpdateCameraState(float deltaTime);
    // The state worked out last.
    const CameraState& State() const { return state_; }
    // Where this camera looks from now (worked out afresh, without advancing time).
    Vector3 WorldPosition();

    // The virtual camera this one sits inside, or none for a top-level camera.
    VirtualCameraBase* ParentCamera() const;
    // The enabled virtual cameras on active direct children, in hierarchy order.
    std::vector<VirtualCameraBase*> ChildCameras() const;

    // Called by the brain when this camera becomes its live camera.
    virtual void OnBecameLive() {}

    // Increases every time a virtual camera is enabled: the brain prefers the latest among equals.
    std::uint64_t ActivationSerial() const { return activationSerial_; }

protected:
    virtual CameraState ComputeState(float deltaTime) = 0;
    // The object's own pose with this camera's lens.
    CameraState TransformState() const;

    // Each enabling makes it the latest among equals and starts it from its own pose.
    void BeforeEnable() final;

private:
    CameraState state_;
    std::uint64_t activationSerial_ = 0;
};

} // namespace Engine
