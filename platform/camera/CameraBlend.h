#pragma once
// What a virtual camera sees (its pose and lens), the blend styles, and a blend in progress between
// two of them.
#include "platform/base/Math.h"
#include "platform/base/Object.h"
#include "platform/reflection/Binding.h"

#include <functional>

namespace Engine {

class VirtualCameraBase;

struct CameraState {
    Vector3 position{0, 0, 0};
    Quaternion rotation{1, 0, 0, 0};
    float fieldOfView = 60.0f; // vertical, degrees
};

// Position and field of view move linearly, the rotation along the shortest arc.
CameraState LerpState(const CameraState& a, const CameraState& b, float t);

// The numbering is shared with data files, which store it as a number or a name.
enum class CameraBlendStyle {
    Cut = 0,
    EaseInOut = 1,
    EaseIn = 2,
    EaseOut = 3,
    HardIn = 4,
    HardOut = 5,
    Linear = 6,
    Custom = 7,
};
void Bind(Engine::TypeBuilder<CameraBlendStyle>& b);

bool IsValidBlendStyle(CameraBlendStyle style);

// A curve from 0..1 to 0..1 for the custom style.
using BlendCurve = std::function<float(float)>;

// How the next switch of the live camera blends.
struct BlendDefinition {
    static void Bind(Engine::TypeBuilder<BlendDefinition>& b);
    CameraBlendStyle style = CameraBlendStyle::EaseInOut;
    float time = 0.5f; // seconds
    BlendCurve customCurve;

    // A cut, or no time to blend in.
    bool IsCut() const { return style == CameraBlendStyle::Cut || !(time > 0); }
};

// The eased share of a blend for the elapsed share t (clamped to 0..1). Ease-in styles start slowly,
// ease-out styles end slowly, the hard ones more so; a custom style without a curve is linear, and a
// cut is complete at once.
float BlendWeight(CameraBlendStyle style, float t, const BlendCurve& curve = {});

// A blend from a starting state (kept up to date from the outgoing camera while it exists) to the
// incoming camera.
class CameraBlend {
public:
    CameraBlend(const CameraState& from, VirtualCameraBase* fromCamera, VirtualCameraBase* toCamera,
                const BlendDefinition& definition);

    bool IsComplete() const { return !(timeInBlend_ < duration_); }
    float TimeInBlend() const { return timeInBlend_; }
    void SetTimeInBlend(float seconds) { timeInBlend_ = seconds; }
    float Duration() const { return duration_; }
    void SetDuration(float seconds) { duration_ = seconds; }
    CameraBlendStyle Style() const { return style_; }

    // The eased share of the blend done so far.
    float Weight() const;
    VirtualCameraBase* CameraA() const { return fromCamera_.Get(); }
    VirtualCameraBase* CameraB() const { return toCamera_.Get(); }
    const CameraState& FromState() const { return from_; }
    void SetFromState(const CameraState& state) { from_ = state; }

    CameraState Evaluate(const CameraState& to) const { return LerpState(from_, to, Weight()); }

private:
    CameraState from_;
    Weak<VirtualCameraBase> fromCamera_;
    Weak<VirtualCameraBase> toCamera_;
    CameraBlendStyle style_;
    BlendCurve curve_;
    float duration_;
    float timeInBlend_ = 0;
};

} // namespace Engine
