/*
 * Computes the particles alive at a given moment directly from the settings, with no list of
 * particles kept between frames. LateUpdate maintains the only running state: the current age, the
 * time until which particles are born, and whether the system has ever played. Evaluate works out
 * which births could still be alive, derives each particle from its seed, stream and index, and
 * returns them oldest first within the system's limit. The same state and settings therefore give
 * the same particles.
 */
#include "platform/render/ParticleRenderer.h"

#include "platform/particles/ParticleSystem.h"
#include "platform/reflection/Reflection.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

constexpr float kPi = 3.14159265358979f;

// Uniform in [0, 1) from a seed, a stream and an index (splitmix64).
float Unit(std::uint64_t seed, std::uint64_t stream, std::uint64_t index, int draw) {
    std::uint64_t z = seed * 0x9E3779B97F4A7C15ull + stream * 0xBF58476D1CE4E5B9ull +
                      index * 0x94D049BB133111EBull +
                      static_cast<std::uint64_t>(draw) * 0x2545F4914F6CDD1Dull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // Keeps the top 24 bits, which a float holds exactly, so the result cannot round up to 1.
    return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
}

} // namespace

void ParticleRenderer::Bind(TypeBuilder<ParticleRenderer>& b) {
    b.Field("blend", &ParticleRenderer::blend)
        .Field("rate", &ParticleRenderer::rate)
        .Field("burst", &ParticleRenderer::burst)
        .Field("lifetime", &ParticleRenderer::lifetime)
        .Field("speed", &ParticleRenderer::speed)
        .Field("speedSpread", &ParticleRenderer::speedSpread)
        .Field("spread", &ParticleRenderer::spread)
        .Field("radius", &ParticleRenderer::radius)
        .Field("gravity", &ParticleRenderer::gravity)
        .Field("startSize", &ParticleRenderer::startSize)
        .Field("endSize", &ParticleRenderer::endSize)
        .Field("endColor", &ParticleRenderer::endColor)
        .Field("seed", &ParticleRenderer::seed);
}

void ParticleRenderer::Bind(TypeBuilder<Blend>& b) {
    b.Value("Alpha", Blend::Alpha).Value("Additive", Blend::Additive);
}

void ParticleRenderer::LateUpdate() {
    const ParticleSystem* system = Owner().GetComponent<ParticleSystem>();
    if (!system) return;
    if (system->IsPlaying()) {
        // Play starts the system's clock again, and with it the particles.
        age_ = emitUntil_ = system->PlayTime();
        seen_ = true;
    } else if (seen_) {
        // Only the age advances here; emitUntil_ stays where play stopped, so no new particles are
        // born.
        age_ += GetWorld().GetClock().DeltaTime(); // what is in the air finishes its flight
    }
}

std::vector<Particle> ParticleRenderer::Evaluate() const {
    std::vector<Particle> out;
    std::vector<std::pair<float, Particle>> born; // with the birth time
    const ParticleSystem* system = Owner().GetComponent<ParticleSystem>();
    if (!system || !seen_ || lifetime <= 0) return out;
    const Transform& t = GetTransform();
    const Vector3 origin = t.Position();
    const Quaternion rotation = t.Rotation();
    const float cosSpread = std::cos(std::clamp(spread, 0.0f, 180.0f) * kPi / 180.0f);
    // Passing through 32 bits keeps a negative seed from extending its sign: -1 becomes
    // 4294967295.
    const std::uint64_t s = static_cast<std::uint64_t>(static_cast<std::uint32_t>(seed));

    auto emit = [&](std::uint64_t stream, std::uint64_t index, float at) {
        const float age = age_ - at;
        if (age < 0 || age >= lifetime) return;
        // Drawing the cosine evenly spreads directions evenly over the cone's cap; drawing the
        // angle would crowd them round the axis. With a spread of 90 degrees, a draw of 0.5 gives
        // a cosine of 0.5, which is 60 degrees off the axis.
        const float cosTheta = 1.0f - Unit(s, stream, index, 0) * (1.0f - cosSpread);
        const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
        const float phi = 2 * kPi * Unit(s, stream, index, 1);
        const Vector3 direction(sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi));
        const float v = speed * (1.0f + speedSpread * (2.0f * Unit(s, stream, index, 2) - 1.0f));
        // The square root evens out the density over the disc: a quarter of the draws fall within
        // half the radius, which holds a quarter of the area.
        const float r = radius * std::sqrt(Unit(s, stream, index, 3));
        const float a = 2 * kPi * Unit(s, stream, index, 4);
        const Vector3 start = origin + rotation * Vector3(r * std::cos(a), 0, r * std::sin(a));
        const float f = age / lifetime;
        Particle p;
        // The start and heading use the object's present transform, so particles in flight move
        // and turn with it. Gravity is added after the rotation and pulls along the world's y
        // axis.
        p.position = start + rotation * direction * (v * age) + Vector3(0, -0.5f * gravity * age * age, 0);
        p.size = startSize + (endSize - startSize) * f;
        p.color = system->startColor + (endColor - system->startColor) * f;
        born.emplace_back(at, p);
    };

    if (burst > 0) {
        const float cycle = system->duration > 0 ? system->duration : 1.0f;
        const int cycles = system->loop ? static_cast<int>(std::floor(emitUntil_ / cycle)) + 1 : 1;
        // Only cycles recent enough to have particles alive.
        const int first = std::max(0, static_cast<int>(std::floor((age_ - lifetime) / cycle)));
        for (int c = first; c < cycles; ++c)
            for (int i = 0; i < burst; ++i)
                emit(1, static_cast<std::uint64_t>(c) * static_cast<std::uint64_t>(burst) + i, c * cycle);
    }
    if (rate > 0) {
        // Particle k is born at k / rate. At rate 10, lifetime 0.5 and both clocks at 2, k runs
        // from 15 to 20; emit drops 15, exactly at its lifetime, leaving five. Doubles keep k
        // exact in long runs, where a float would stop counting at 16777216.
        const double last = std::floor(static_cast<double>(std::min(emitUntil_, age_)) * rate);
        const double first = std::max(0.0, std::floor(static_cast<double>(age_ - lifetime) * rate));
        for (double k = first; k <= last; ++k)
            emit(2, static_cast<std::uint64_t>(k), static_cast<float>(k / rate));
    }
    // Burst and steady particles are merged by birth time so that the limit drops the oldest. A
    // stable sort keeps particles born together in a fixed order, so they do not swap places
    // between frames.
    std::stable_sort(born.begin(), born.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    const std::size_t cap = static_cast<std::size_t>(std::max(0, system->maxParticles));
    const std::size_t skip = born.size() > cap ? born.size() - cap : 0;
    for (std::size_t i = skip; i < born.size(); ++i)
        out.push_back(born[i].second);
    return out;
}

} // namespace Engine
