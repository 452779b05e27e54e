#pragma once
// A group whose shown child follows an animation state: each instruction names a state and the child
// camera to show in it. `SetState` is told the state by whatever drives the animation; a state with
// no instruction (or whose camera is not live) shows the first live child.
#include "platform/camera/VirtualCameraBase.h"
#include "platform/reflection/Binding.h"

#include <string>
#include <vector>

namespace Engine {

struct StateDrivenInstruction {
    static void Bind(Engine::TypeBuilder<StateDrivenInstruction>& b);
    std::string state;
    Weak<VirtualCameraBase> camera;
};

class StateDrivenCamera : public VirtualCameraBase {
public:
    static void Bind(Engine::TypeBuilder<StateDrivenCamera>& b);
    std::vector<StateDrivenInstruction> instructions;
    std::string currentState;

    void SetState(const std::string& state) { currentState = state; }
    VirtualCameraBase* LiveChild() const;

protected:
    CameraState ComputeState(float deltaTime) override;
};

} // namespace Engine
