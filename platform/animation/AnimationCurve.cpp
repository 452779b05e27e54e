/*
 * Evaluates keyframe curves and builds the common shapes. Evaluate first folds a time outside the
 * keys back into their range with Wrap, then finds the neighbouring keys and lets Segment
 * interpolate between them. It scans all keys, so they may be unsorted, whereas AddKey searches by
 * halves and needs them in time order already.
 */
#include "platform/animation/AnimationCurve.h"

#include "platform/base/Easing.h"
#include "platform/reflection/Reflection.h"

#include <algorithm>
#include <cmath>

namespace Engine {

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // From (0, 10) to (2, 14) the slope is 4 / 2 = 2, used on both inner tangents so that the
    // cubic becomes a straight line. Equal times give 0 instead of a division by zero.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
    return AnimationCurve({{t0, v0, 0, slope}, {t1, v1, slope, 0}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float v) {
    return AnimationCurve({{t0, v, 0, 0}, {t1, v, 0, 0}});
}

int AnimationCurve::AddKey(Keyframe key) {
    // Finds the first later key, so a key with an equal time goes after those present: adding time
    // 1 to keys at 0, 1, 2 returns index 2.
    auto at = std::upper_bound(keys.begin(), keys.end(), key.time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    const auto index = at - keys.begin();
    keys.insert(at, key);
    return static_cast<int>(index);
}

namespace {
// With keys from 1 to 3, time 3.5 loops to 1.5 and ping-pongs to 2.5. fmod keeps the sign of its
// input, so a negative remainder is shifted up by one period: 0.5 loops to 2.5. A single key has
// no length and gives its own time.
float Wrap(float t, float start, float end, WrapMode mode) {
    const float length = end - start;
    if (length <= 0) return start;
    switch (mode) {
    case WrapMode::Clamp:
        return std::clamp(t, start, end);
    case WrapMode::Loop: {
        float u = std::fmod(t - start, length);
        if (u < 0) u += length;
        return start + u;
    }
    case WrapMode::PingPong: {
        float u = std::fmod(t - start, 2 * length);
        if (u < 0) u += 2 * length;
        return start + (u <= length ? u : 2 * length - u);
    }
    }
    return std::clamp(t, start, end);
}

float Segment(const Keyframe& a, const Keyframe& b, float t) {
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
    const float dt = b.time - a.time;
    // dt is above zero here, because Evaluate picks `a` at or before the time and `b` after it.
    return Hermite((t - a.time) / dt, a.value, a.outTangent, b.value, b.inTangent, dt);
}
} // namespace

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    const Keyframe* first = &keys.front();
    const Keyframe* last = &keys.front();
    for (const Keyframe& k : keys) {
        if (k.time < first->time) first = &k;
        if (k.time >= last->time) last = &k;
    }
    // Only times strictly outside are wrapped, so a looping curve from 0 to 1 still gives its last
    // key's value at 1, but its first key's at 2.
    if (time < first->time) time = Wrap(time, first->time, last->time, preWrapMode);
    if (time > last->time) time = Wrap(time, first->time, last->time, postWrapMode);
    // The segment around `time`: the last key at or before it and the first key after it.
    const Keyframe* left = nullptr;
    const Keyframe* right = nullptr;
    for (const Keyframe& k : keys) {
        // Keys sharing a time make a jump: `left` takes the last of them in the list and `right`
        // the first. With values 5 then 9 at time 1, the curve runs up to 5 and is 9 from time 1
        // on.
        if (k.time <= time && (!left || k.time >= left->time)) left = &k;
        if (k.time > time && (!right || k.time < right->time)) right = &k;
    }
    if (!left) return right->value;
    if (!right) return left->value;
    return Segment(*left, *right, time);
}

void Keyframe::Bind(Engine::TypeBuilder<Keyframe>& b) {
    b.Field("time", &Keyframe::time)
        .Field("value", &Keyframe::value)
        .Field("inTangent", &Keyframe::inTangent)
        .Field("outTangent", &Keyframe::outTangent);
}

void Bind(Engine::TypeBuilder<WrapMode>& b) {
    b.Value("Clamp", WrapMode::Clamp).Value("Loop", WrapMode::Loop).Value("PingPong", WrapMode::PingPong);
}

void AnimationCurve::Bind(Engine::TypeBuilder<AnimationCurve>& b) {
    b.Field("keys", &AnimationCurve::keys)
        .Field("preWrapMode", &AnimationCurve::preWrapMode)
        .Field("postWrapMode", &AnimationCurve::postWrapMode);
}

} // namespace Engine
