#pragma once
// Curves of keyframes with tangents, as a curve editor gives them: between two keys the value
// follows the cubic Hermite segment set by their values and by the left key's out-tangent and the
// right key's in-tangent (slopes in value per unit of time). An infinite tangent holds the left
// key's value up to the right key (a step). Outside its keys a curve clamps, loops or ping-pongs.
//
// In data: {"keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 2}, ...],
//           "preWrapMode": "Clamp", "postWrapMode": "Clamp"}
#include "platform/reflection/Binding.h"

#include <vector>

namespace Engine {

struct Keyframe {
    static void Bind(Engine::TypeBuilder<Keyframe>& b);
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

enum class WrapMode { Clamp = 0, Loop = 1, PingPong = 2 };
void Bind(Engine::TypeBuilder<WrapMode>& b);

class AnimationCurve {
public:
    static void Bind(Engine::TypeBuilder<AnimationCurve>& b);
    // The keys in any order; they are evaluated by time.
    std::vector<Keyframe> keys;
    WrapMode preWrapMode = WrapMode::Clamp;
    WrapMode postWrapMode = WrapMode::Clamp;

    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> k) : keys(std::move(k)) {}

    // The straight line between two points.
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // Flat at both ends: slow in, slow out.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    // A curve without keys stands for "no curve".
    bool Empty() const { return keys.empty(); }
    // 0 for a curve without keys.
    float Evaluate(float time) const;
    // Adds a key, keeping the keys in time order; returns its index.
    int AddKey(Keyframe key);
};

} // namespace Engine
