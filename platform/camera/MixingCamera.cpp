/*
 * Blends the children's states by weight. ComputeState updates each child, adds up the weighted
 * positions, rotations and fields of view, and divides by the total, except that the rotation is
 * normalised instead.
 */
#include "platform/camera/MixingCamera.h"

#include "platform/reflection/Reflection.h"

#include <algorithm>

namespace Engine {

float MixingCamera::GetWeight(int childIndex) const {
    if (childIndex < 0 || childIndex >= static_cast<int>(weights.size())) return 0.0f;
    return weights[static_cast<std::size_t>(childIndex)];
}

void MixingCamera::SetWeight(int childIndex, float weight) {
    if (childIndex < 0) return;
    // Growing fills the gap with zeros: setting index 3 on an empty list leaves 0, 0, 0 and the
    // new weight.
    if (childIndex >= static_cast<int>(weights.size()))
        weights.resize(static_cast<std::size_t>(childIndex) + 1, 0.0f);
    weights[static_cast<std::size_t>(childIndex)] = weight;
}

CameraState MixingCamera::ComputeState(float deltaTime) {
    const std::vector<VirtualCameraBase*> children = ChildCameras();
    float total = 0;
    Vector3 position{0, 0, 0};
    Vector4 rotation{0, 0, 0, 0};
    float fov = 0;
    Quaternion reference{1, 0, 0, 0};
    bool haveReference = false;
    for (std::size_t i = 0; i < children.size(); ++i) {
        // With 0 as the first argument, a NaN weight also comes out as 0.
        const float w = std::max(0.0f, GetWeight(static_cast<int>(i)));
        // Updated even at zero weight, so the child's state is current when its weight rises.
        const CameraState& s = children[i]->UpdateCameraState(deltaTime);
        if (!(w > 0)) continue;
        if (!haveReference) {
            reference = s.rotation;
            haveReference = true;
        }
        // q and -q are the same rotation: sum them on the same side so they do not cancel out.
        Quaternion q = s.rotation;
        if (glm::dot(q, reference) < 0) q = -q;
        position += s.position * w;
        rotation += Vector4(q.x, q.y, q.z, q.w) * w;
        fov += s.fieldOfView * w;
        total += w;
    }
    if (!(total > 0)) return TransformState();
    CameraState out;
    // Weights need not add up to 1: weights 1 and 3 at x = 0 and x = 8 give 24 / 4 = 6.
    out.position = position / total;
    // The quaternion constructor takes w first, while the sum holds it last.
    out.rotation = glm::normalize(Quaternion(rotation.w, rotation.x, rotation.y, rotation.z));
    out.fieldOfView = fov / total;
    return out;
}

void MixingCamera::Bind(Engine::TypeBuilder<MixingCamera>& b) {
    b.Base<VirtualCameraBase>().Field("weights", &MixingCamera::weights);
}

} // namespace Engine
