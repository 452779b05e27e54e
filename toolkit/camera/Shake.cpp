/*
 * Computes a time-driven wobble matrix from noise, an extent per axis and a fade. Initialize
 * stamps the start time and a random seed on a running copy, ComputeMatrix then derives the offset
 * from the game clock without storing anything, and IsDone tells when the copy has run out.
 * Initialize and Stop rewrite smooth, loop and duration, so they belong on a copy and not on the
 * asset.
 */
#include "toolkit/camera/Shake.h"

#include "platform/base/Easing.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/camera/PerlinNoise.h"
#include "platform/reflection/Reflection.h"
#include "platform/time/Clock.h"
#include "toolkit/camera/CameraManager.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <string>

namespace VorplexTools::CameraManager {

namespace {
float GameTime() {
    return static_cast<float>(Engine::Time::GameTime());
}
float SeedDraw() {
    // The double is below the range, but its nearest float may not be.
    const float draw = static_cast<float>(Engine::Random::Generator().NextDouble() * Shake::SEED_RANGE);
    // Floats just below 1000 are about 0.00006 apart, so 999.99999 rounds up to 1000 and is cut
    // back to 999.99994, which keeps SEED_RANGE exclusive.
    return std::min(draw, std::nextafter(static_cast<float>(Shake::SEED_RANGE), 0.0f));
}
} // namespace

std::unique_ptr<Shake> Shake::Create(SmoothTypes _smooth, NoiseTypes _noise, Engine::Vector3 _moveExtent,
                                     Engine::Vector3 _rotateExtent, float _speed) {
    auto s = std::make_unique<Shake>();
    s->smooth = _smooth;
    s->noise = _noise;
    s->moveExtent = _moveExtent;
    s->rotateExtent = _rotateExtent;
    s->speed = _speed;
    s->loop = true;
    s->duration = 0;
    return s;
}

std::unique_ptr<Shake> Shake::Create(SmoothTypes _smooth, NoiseTypes _noise, Engine::Vector3 _moveExtent,
                                     Engine::Vector3 _rotateExtent, float _speed, float _duration) {
    auto s = Create(_smooth, _noise, _moveExtent, _rotateExtent, _speed);
    s->loop = false;
    s->duration = _duration;
    return s;
}

std::unique_ptr<Shake> Shake::Copy() const {
    auto s = std::make_unique<Shake>();
    s->SetName(Name());
    s->smooth = smooth;
    s->noise = noise;
    s->moveExtent = moveExtent;
    s->rotateExtent = rotateExtent;
    s->speed = speed;
    s->loop = loop;
    s->duration = duration;
    // Seed and start time go along, so a copy of a running shake continues at the same point until
    // Initialize restarts it.
    s->seed = seed;
    s->startTime = startTime;
    return s;
}

Engine::Weak<Shake> Shake::Play() const {
    return CameraManager::ShakePlay(*this);
}

void Shake::Initialize() {
    startTime = GameTime();
    seed.x = SeedDraw();
    seed.y = SeedDraw();
    seed.z = SeedDraw();
    // A loop does not end by itself, so the fading-out part is removed: EaseInOut becomes EaseIn,
    // and EaseOut becomes Constant, which starts at full extent with no fade-in.
    if (loop) {
        duration = TRANSITION_DURATION;
        if (smooth == SmoothTypes::EaseInOut)
            smooth = SmoothTypes::EaseIn;
        else if (smooth == SmoothTypes::EaseOut)
            smooth = SmoothTypes::Constant;
    }
}

void Shake::Stop(bool _immediate) {
    // Also catches a repeated Stop: the first one leaves loop false and duration 1, so a second
    // call does not restart the fade.
    if (!loop && duration <= TRANSITION_DURATION) return;
    loop = false;
    smooth = SmoothTypes::EaseOut;
    duration = TRANSITION_DURATION;
    // Moving the start back by the full second makes the elapsed share 1, so IsDone holds at once.
    startTime = GameTime() - (_immediate ? TRANSITION_DURATION : 0.0f);
}

float Shake::Progress() const {
    // The negated test also catches NaN, and it keeps zero out of the division below.
    if (!(duration > 0)) return 1.0f;
    // One second into a shake of 2 the share is 0.5, which OutSine turns into about 0.71. There is
    // no clamp here, so staying within 0..1 past the end rests on Evaluate.
    return Engine::Evaluate(Engine::Ease::OutSine, (GameTime() - startTime) / duration);
}

bool Shake::IsDone() const {
    return !loop && Progress() >= 1.0f;
}

Engine::Vector3 Shake::AdjustExtents(Engine::Vector3 extent) const {
    const float p = Progress();
    switch (smooth) {
    case SmoothTypes::EaseIn:
        return extent * p;
    case SmoothTypes::EaseOut:
        return extent * (1.0f - p);
    case SmoothTypes::EaseInOut:
        // Rises to half the extent at p 0.5 and falls again: p 0.4 gives 0.4, p 0.7 gives 0.3. As
        // p is eased, that peak comes a third of the way through the duration.
        return p < 0.5f ? extent * p : extent * (1.0f - p);
    case SmoothTypes::Constant:
    default:
        return extent;
    }
}

// Perlin samples are shifted and doubled to swing both ways: amplitude 3 and a sample of 0.75 give
// 2 * 3 * 0.25 = 1.5.
Engine::Vector3 Shake::ApplyNoise(Engine::Vector3 t, Engine::Vector3 amplitude) const {
    Engine::Vector3 out;
    for (int i = 0; i < 3; ++i) {
        if (noise == NoiseTypes::Sin)
            out[i] = amplitude[i] * std::sin(t[i]);
        else
            out[i] = 2.0f * amplitude[i] * (Engine::PerlinNoise(t[i], t[i]) - 0.5f);
    }
    return out;
}

Engine::Matrix4 Shake::ComputeMatrix() const {
    const float g = GameTime();
    // The seed is scaled by speed as well: seed 10, time 5 and speed 2 give 30. Separate seeds
    // keep the axes from moving in step, while moving and turning share the same t.
    const Engine::Vector3 t = speed * (seed + Engine::Vector3(g, g, g));
    const Engine::Vector3 zero(0, 0, 0);
    Engine::Matrix4 m(1.0f);
    if (moveExtent != zero) m = glm::translate(m, ApplyNoise(t, AdjustExtents(moveExtent)));
    if (rotateExtent != zero)
        m *= glm::mat4_cast(Engine::EulerToQuaternion(ApplyNoise(t, AdjustExtents(rotateExtent))));
    return m;
}

void Shake::OnLoaded() {
    // Data files may store the kinds as numbers; one outside the list would silently shake as another.
    if (const int s = static_cast<int>(smooth); s < 0 || s > static_cast<int>(SmoothTypes::EaseInOut)) {
        Engine::Debug::LogError("Camera shake \"" + Name() + "\": smoothing " + std::to_string(s) +
                                " is not one of 0 to 3; using EaseOut");
        smooth = SmoothTypes::EaseOut;
    }
    if (const int n = static_cast<int>(noise); n < 0 || n > static_cast<int>(NoiseTypes::Sin)) {
        Engine::Debug::LogError("Camera shake \"" + Name() + "\": noise " + std::to_string(n) +
                                " is not one of 0 to 1; using Perlin");
        noise = NoiseTypes::Perlin;
    }
}

void Shake::Bind(Engine::TypeBuilder<Shake::SmoothTypes>& b) {
    b.Value("Constant", Shake::SmoothTypes::Constant)
        .Value("EaseIn", Shake::SmoothTypes::EaseIn)
        .Value("EaseOut", Shake::SmoothTypes::EaseOut)
        .Value("EaseInOut", Shake::SmoothTypes::EaseInOut);
}

void Shake::Bind(Engine::TypeBuilder<Shake::NoiseTypes>& b) {
    b.Value("Perlin", Shake::NoiseTypes::Perlin).Value("Sin", Shake::NoiseTypes::Sin);
}

// The seed and startTime fields are left out, as Initialize sets them for each run.
void Shake::Bind(Engine::TypeBuilder<Shake>& b) {
    b.Field("smooth", &Shake::smooth)
        .Field("noise", &Shake::noise)
        .Field("moveExtent", &Shake::moveExtent)
        .Field("rotateExtent", &Shake::rotateExtent)
        .Field("speed", &Shake::speed)
        .Field("loop", &Shake::loop)
        .Field("duration", &Shake::duration);
}

} // namespace VorplexTools::CameraManager
