#pragma once
// A group that plays cameras in sequence: each instruction shows its camera for `hold` seconds, from
// the moment the group becomes live (or is enabled). After the last one it stays on the last camera,
// or starts over when `loop` is set. Without instructions it shows its first live child.
#include "platform/camera/VirtualCameraBase.h"
#include "platform/reflection/Binding.h"

#include <vector>

namespace Engine {

struct BlendListInstruction {
    static void Bind(Engine::TypeBuilder<BlendListInstruction>& b);
    Weak<VirtualCameraBase> camera;
    float hold = 1.0f; // seconds
};

class BlendListCamera : public VirtualCameraBase {
public:
    static void Bind(Engine::TypeBuilder<BlendListCamera>& b);
    std::vector<BlendListInstruction> instructions;
    bool loop = false;

    VirtualCameraBase* LiveChild() const;
    float ElapsedTime() const { return elapsed_; }
    void OnBecameLive() override { elapsed_ = 0; }

protected:
    CameraState ComputeState(float deltaTime) override;
    void OnEnable() override;

private:
    // The instruction to show `elapsed_` seconds into the sequence.
    int CurrentInstruction() const;
    float elapsed_ = 0;
};

} // namespace Engine
