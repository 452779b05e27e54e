/*
 * Turns the time spent in a blend into a mixed camera state. Weight divides the elapsed time by
 * the duration, BlendWeight clamps that share and shapes it by style, and LerpState mixes the two
 * states with the result. A blend does not advance itself: its owner sets the elapsed time and
 * refreshes the starting state before calling Evaluate.
 */
#include "platform/camera/CameraBlend.h"

#include "platform/base/Easing.h"
#include "platform/camera/VirtualCameraBase.h"
#include "platform/reflection/Reflection.h"

#include <algorithm>
#include <cmath>

namespace Engine {

CameraState LerpState(const CameraState& a, const CameraState& b, float t) {
    CameraState out;
    out.position = a.position + (b.position - a.position) * t;
    // Normalising removes rounding error, which matters because a blended state can become the
    // start of the next blend.
    out.rotation = glm::normalize(glm::slerp(a.rotation, b.rotation, t));
    out.fieldOfView = a.fieldOfView + (b.fieldOfView - a.fieldOfView) * t;
    return out;
}

bool IsValidBlendStyle(CameraBlendStyle style) {
    // Compared as integers because a number cast to the enum may name no style; this relies on Cut
    // staying first and Custom last.
    const int s = static_cast<int>(style);
    return s >= static_cast<int>(CameraBlendStyle::Cut) && s <= static_cast<int>(CameraBlendStyle::Custom);
}

float BlendWeight(CameraBlendStyle style, float t, const BlendCurve& curve) {
    if (!(t > 0)) t = 0; // NaN counts as the start
    t = std::min(t, 1.0f);
    switch (style) {
    case CameraBlendStyle::Cut:
        return 1.0f;
    case CameraBlendStyle::EaseInOut:
        return Hermite(t, 0, 0, 1, 0);
    case CameraBlendStyle::EaseIn:
        return Hermite(t, 0, 0, 1, 1);
    case CameraBlendStyle::EaseOut:
        return Hermite(t, 0, 1, 1, 0);
    case CameraBlendStyle::HardIn:
        return Hermite(t, 0, 0, 1, 3);
    case CameraBlendStyle::HardOut:
        return Hermite(t, 0, 3, 1, 0);
    case CameraBlendStyle::Custom:
        if (curve) {
            const float w = curve(t);
            // Clamping would let NaN through into the pose, so a non-finite result falls back to
            // the linear share; a finite overshoot such as 1.2 becomes 1.
            return std::isfinite(w) ? std::clamp(w, 0.0f, 1.0f) : t;
        }
        return t;
    case CameraBlendStyle::Linear:
    default:
        return t;
    }
}

CameraBlend::CameraBlend(const CameraState& from, VirtualCameraBase* fromCamera, VirtualCameraBase* toCamera,
                         const BlendDefinition& definition)
    : from_(from), fromCamera_(fromCamera), toCamera_(toCamera), style_(definition.style),
      curve_(definition.customCurve), duration_(definition.IsCut() ? 0.0f : definition.time) {}

float CameraBlend::Weight() const {
    // Returns before the division, so a cut never computes 0/0. Otherwise 0.25 s into a 0.5 s
    // blend passes t = 0.5.
    if (!(duration_ > 0)) return 1.0f;
    return BlendWeight(style_, timeInBlend_ / duration_, curve_);
}

void Bind(Engine::TypeBuilder<CameraBlendStyle>& b) {
    b.Value("Cut", CameraBlendStyle::Cut)
        .Value("EaseInOut", CameraBlendStyle::EaseInOut)
        .Value("EaseIn", CameraBlendStyle::EaseIn)
        .Value("EaseOut", CameraBlendStyle::EaseOut)
        .Value("HardIn", CameraBlendStyle::HardIn)
        .Value("HardOut", CameraBlendStyle::HardOut)
        .Value("Linear", CameraBlendStyle::Linear)
        .Value("Custom", CameraBlendStyle::Custom);
}

void BlendDefinition::Bind(Engine::TypeBuilder<BlendDefinition>& b) {
    // The custom curve is not bound, so a Custom style whose curve was never set in code runs
    // linearly.
    b.Field("style", &BlendDefinition::style).Field("time", &BlendDefinition::time);
}

} // namespace Engine
