#pragma once
// The brain on the rendering camera: every frame, after every other component's LateUpdate, it picks
// the live virtual camera (the enabled top-level one of highest priority; the one enabled last among
// equals), blends from the previous one with `defaultBlend` when the live camera changes, and writes
// the resulting pose to its object and the field of view to its Camera. Then it raises
// OnCameraUpdated, after which the camera's pose for this frame is final (shakes apply there).
#include "platform/base/Event.h"
#include "platform/camera/CameraBlend.h"
#include "platform/camera/VirtualCameraBase.h"
#include "platform/reflection/Binding.h"
#include "platform/runtime/Component.h"

#include <memory>

namespace Engine {

class Camera;

class CameraBrain : public Component {
public:
    static void Bind(Engine::TypeBuilder<CameraBrain>& b);
    // Late in the frame, so that whatever moves the cameras' targets in LateUpdate is seen.
    static constexpr int kExecutionOrder = 1000;

    // The blend used for the next switch of the live camera.
    BlendDefinition defaultBlend;
    // Blends run on the unscaled clock, like the waits that end with them.
    bool ignoreTimeScale = true;

    VirtualCameraBase* LiveCamera() const { return liveCamera_.Get(); }
    // The blend in progress, or none.
    CameraBlend* ActiveBlend() const { return activeBlend_.get(); }
    bool IsBlending() const { return activeBlend_ && !activeBlend_->IsComplete(); }
    // The pose written last.
    const CameraState& Output() const { return output_; }
    Camera* OutputCamera() const;

    // One step of `deltaTime` seconds (LateUpdate calls it with the frame's time).
    void ManualUpdate(float deltaTime);

    Event<CameraBrain&>& OnCameraUpdated() { return onCameraUpdated_; }

protected:
    void LateUpdate() override;

private:
    VirtualCameraBase* ChooseLiveCamera() const;

    Weak<VirtualCameraBase> liveCamera_;
    std::unique_ptr<CameraBlend> activeBlend_;
    CameraState output_;
    bool hasOutput_ = false;
    Event<CameraBrain&> onCameraUpdated_;
};

} // namespace Engine
