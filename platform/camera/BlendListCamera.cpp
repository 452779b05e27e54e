/*
 * Plays child cameras on a clock, elapsed_, which restarts on enabling and on becoming live.
 * ComputeState advances the clock first, then LiveChild picks the camera for that time and its
 * state is passed on; with no child, the group's own transform supplies the state.
 */
#include "platform/camera/BlendListCamera.h"

#include "platform/reflection/Reflection.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void BlendListCamera::OnEnable() {
    elapsed_ = 0;
}

int BlendListCamera::CurrentInstruction() const {
    const int count = static_cast<int>(instructions.size());
    if (count == 0) return -1;
    float total = 0;
    for (const auto& i : instructions)
        total += std::max(0.0f, i.hold);
    float t = elapsed_;
    // With holds of 2 and 3 seconds, 6 seconds wraps to 1 and shows instruction 0; without loop
    // the last one stays.
    if (loop && total > 0) t = std::fmod(t, total);
    for (int i = 0; i < count; ++i) {
        // A zero or negative hold takes no time, so its instruction is skipped unless it is the
        // last.
        t -= std::max(0.0f, instructions[static_cast<std::size_t>(i)].hold);
        if (t < 0) return i;
    }
    return count - 1;
}

VirtualCameraBase* BlendListCamera::LiveChild() const {
    const int index = CurrentInstruction();
    if (index >= 0)
        if (VirtualCameraBase* c = instructions[static_cast<std::size_t>(index)].camera.Get();
            c && c->IsActiveAndEnabled())
            return c;
    // A missing or inactive camera gives way to the first child, not to the next instruction,
    // while the clock runs on.
    const auto children = ChildCameras();
    return children.empty() ? nullptr : children.front();
}

CameraState BlendListCamera::ComputeState(float deltaTime) {
    if (deltaTime > 0) elapsed_ += deltaTime;
    VirtualCameraBase* child = LiveChild();
    return child ? child->UpdateCameraState(deltaTime) : TransformState();
}

void BlendListInstruction::Bind(Engine::TypeBuilder<BlendListInstruction>& b) {
    b.Field("camera", &BlendListInstruction::camera).Field("hold", &BlendListInstruction::hold);
}

void BlendListCamera::Bind(Engine::TypeBuilder<BlendListCamera>& b) {
    b.Base<VirtualCameraBase>()
        .Field("instructions", &BlendListCamera::instructions)
        .Field("loop", &BlendListCamera::loop);
}

} // namespace Engine
