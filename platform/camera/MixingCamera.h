#pragma once
// A group that shows the weighted mean of its live children: `weights[i]` belongs to the i-th child
// camera in hierarchy order (missing weights count as 0, negative ones too). With no weight at all it
// keeps its own object's pose.
#include "platform/camera/VirtualCameraBase.h"
#include "platform/reflection/Binding.h"

#include <vector>

namespace Engine {

class MixingCamera : public VirtualCameraBase {
public:
    static void Bind(Engine::TypeBuilder<MixingCamera>& b);
    std::vector<float> weights;

    float GetWeight(int childIndex) const;
    void SetWeight(int childIndex, float weight);

protected:
    CameraState ComputeState(float deltaTime) override;
};

} // namespace Engine
