#pragma once
// Draws the particle system on the same object as camera-facing soft discs. Particles leave the
// object in a cone around its up axis (`spread` degrees from it) from a disc of `radius`, at
// `speed` (each one up to `speedSpread` of it slower or faster), fall with `gravity` (negative
// rises, like flames), and over `lifetime` seconds grow from `startSize` to `endSize` and turn from
// the system's start colour to `endColor`. `rate` emits steadily while the system plays; `burst`
// emits that many at once when it starts (and at each loop). The system's `maxParticles` caps how
// many show at once (the newest stay). Alpha particles are blended back to front; additive ones
// add their light (fire, sparks).
//
// Every particle is a function of its birth time and its index alone, so a run draws the same
// particles every time, whatever the frame rate. They move with the emitter.
#include "platform/reflection/Binding.h"
#include "platform/runtime/Component.h"

#include <vector>

namespace Engine {

struct Particle {
    Vector3 position;
    float size;
    Color color;
};

class ParticleRenderer : public Component {
public:
    enum class Blend { Alpha = 0, Additive = 1 };

    Blend blend = Blend::Alpha;
    float rate = 10;
    int burst = 0;
    float lifetime = 1;
    float speed = 2;
    float speedSpread = 0.3f;
    float spread = 25;
    float radius = 0;
    float gravity = 0;
    float startSize = 0.3f;
    float endSize = 0.1f;
    Color endColor{1, 1, 1, 0};
    int seed = 1;

    static void Bind(TypeBuilder<ParticleRenderer>& b);
    static void Bind(TypeBuilder<Blend>& b);

    // The live particles in world space, oldest first.
    std::vector<Particle> Evaluate() const;
    // Seconds since the system last started playing.
    float Age() const { return age_; }

    void LateUpdate() override;

private:
    float age_ = 0;
    float emitUntil_ = 0;
    bool seen_ = false; // the system has played since this renderer woke
};

} // namespace Engine
