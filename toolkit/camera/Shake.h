#pragma once
// A camera shake: a procedural wobble of the view, how far it moves and turns, how fast its noise
// runs, how long it lasts and how it fades. Playing one hands a running copy to the camera manager,
// which multiplies every running shake into the rendering camera's view after each frame.
#include "platform/base/Math.h"
#include "platform/reflection/Binding.h"
#include "platform/resources/DataAsset.h"

#include <memory>

namespace VorplexTools::CameraManager {

class Shake : public Engine::DataAsset {
public:
    static void Bind(Engine::TypeBuilder<Shake>& b);
    enum class SmoothTypes { Constant = 0, EaseIn = 1, EaseOut = 2, EaseInOut = 3 };
    static void Bind(Engine::TypeBuilder<SmoothTypes>& b);
    enum class NoiseTypes { Perlin = 0, Sin = 1 };
    static void Bind(Engine::TypeBuilder<NoiseTypes>& b);

    // Seconds of the fade of a looping shake.
    static constexpr float TRANSITION_DURATION = 1.0f;
    // Upper bound (exclusive) of the random start point of the noise.
    static constexpr float SEED_RANGE = 1000.0f;

    SmoothTypes smooth = SmoothTypes::EaseOut;
    NoiseTypes noise = NoiseTypes::Perlin;
    Engine::Vector3 moveExtent{0, 0, 0};   // world units per axis
    Engine::Vector3 rotateExtent{0, 0, 0}; // degrees per axis
    float speed = 0;
    bool loop = false;
    float duration = 0; // a one-shot's length; a looping one's fade
    Engine::Vector3 seed{0, 0, 0};
    float startTime = 0; // game time

    // A looping shake.
    static std::unique_ptr<Shake> Create(SmoothTypes _smooth, NoiseTypes _noise, Engine::Vector3 _moveExtent,
                                         Engine::Vector3 _rotateExtent, float _speed);
    // A one-shot shake of `_duration` seconds.
    static std::unique_ptr<Shake> Create(SmoothTypes _smooth, NoiseTypes _noise, Engine::Vector3 _moveExtent,
                                         Engine::Vector3 _rotateExtent, float _speed, float _duration);
    std::unique_ptr<Shake> Copy() const;

    // Plays a copy through the camera manager and returns it (gone once it is done).
    Engine::Weak<Shake> Play() const;

    // Starts this copy now with a fresh seed; a looping one fades in and then holds.
    void Initialize();
    // Fades this copy out over a second, or ends it at once. A one-shot of a second or less runs on.
    void Stop(bool _immediate);
    // This frame's offset: a translation and a rotation.
    Engine::Matrix4 ComputeMatrix() const;
    bool IsDone() const;

    // The eased share of the shake elapsed, 0..1 (1 at once for a shake of no duration).
    float Progress() const;
    // The extent scaled by the smoothing at the current progress.
    Engine::Vector3 AdjustExtents(Engine::Vector3 extent) const;
    // The noise at `t` per axis, within plus or minus `amplitude`.
    Engine::Vector3 ApplyNoise(Engine::Vector3 t, Engine::Vector3 amplitude) const;

    void OnLoaded() override;
};

} // namespace VorplexTools::CameraManager
