#pragma once
// A group that shows its best child: the live child camera of highest priority (the first in
// hierarchy order among equals). Switching children cuts.
#include "platform/camera/VirtualCameraBase.h"

namespace Engine {

class ClearShotCamera : public VirtualCameraBase {
public:
    // The child shown now, or none when no child is live.
    VirtualCameraBase* LiveChild() const;

protected:
    CameraState ComputeState(float deltaTime) override;
};

} // namespace Engine
