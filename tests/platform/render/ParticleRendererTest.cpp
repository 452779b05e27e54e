/*
 * Checks the particles that Evaluate returns at chosen moments of simulated time. Make puts a
 * ParticleSystem, which holds looping, duration, cap and start colour, on one object with a
 * ParticleRenderer, which holds emission, motion and end colour. The tests set those fields,
 * advance the world and then evaluate, so the expected counts and positions follow from rate,
 * lifetime and age.
 */
#include "tests/support/TestWorld.h"

#include "platform/particles/ParticleSystem.h"
#include "platform/runtime/SceneObject.h"
#include "platform/render/ParticleRenderer.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Engine::Testing;

namespace {

// Borrowed pointers to components in a TestWorld, to be used only while that world lives.
struct Emitter {
    ParticleSystem* system;
    ParticleRenderer* renderer;
};

// The position is off the origin, so particles that ignored it would show. The cap of 1000 is far
// above the counts expected here, until a test lowers it.
Emitter Make(TestWorld& w, bool loop, float duration) {
    SceneObject* o = w.Create("Spray");
    o->GetTransform().SetPosition({1, 2, 3});
    auto* system = o->AddComponent<ParticleSystem>();
    system->loop = loop;
    system->duration = duration;
    system->maxParticles = 1000;
    return {system, o->AddComponent<ParticleRenderer>()};
}

} // namespace

TEST(ParticleRenderer, ASteadyRateKeepsRateTimesLifetimeAliveAndTheSameRunGivesTheSameParticles) {
    std::vector<Vector3> first;
    for (int run = 0; run < 2; ++run) {
        // A new world for each run gives both the same start, and the positions must then match
        // exactly, random spread included.
        TestWorld w;
        Emitter e = Make(w, true, 5);
        e.renderer->rate = 20;
        e.renderer->lifetime = 0.5f;
        w.Advance(2);
        const std::vector<Particle> ps = e.renderer->Evaluate();
        // 20 per second living 0.5 seconds makes 10. One more or less is allowed for particles
        // just leaving or just ending.
        EXPECT_NEAR(static_cast<double>(ps.size()), 10, 1) << run;
        std::vector<Vector3> at;
        for (const Particle& p : ps)
            at.push_back(p.position);
        if (run == 0)
            first = at;
        else
            EXPECT_EQ(at, first);
    }
}

TEST(ParticleRenderer, ABurstFliesOutOfTheConeFallsAndFadesThenTheCapKeepsTheNewest) {
    TestWorld w;
    Emitter e = Make(w, false, 3);
    e.renderer->rate = 0;
    e.renderer->burst = 30;
    e.renderer->lifetime = 1;
    e.renderer->speed = 4;
    e.renderer->speedSpread = 0;
    e.renderer->spread = 30;
    e.renderer->gravity = 10;
    e.system->startColor = Color(1, 1, 1, 1);
    e.renderer->endColor = Color(1, 1, 1, 0);
    w.Advance(0.25);
    // The age comes from the renderer, so the expected values below use its clock and not an
    // assumed 0.25.
    const float age = e.renderer->Age();
    std::vector<Particle> ps = e.renderer->Evaluate();
    ASSERT_EQ(ps.size(), 30u);
    for (const Particle& p : ps) {
        // Adding back the fall leaves the straight flight from the emitter. At age 0.25 the fall
        // is 0.5 * 10 * 0.0625 = 0.3125 and the flight 4 * 0.25 = 1.
        const Vector3 d = p.position - Vector3(1, 2, 3) + Vector3(0, 0.5f * 10 * age * age, 0);
        EXPECT_NEAR(glm::length(d), 4 * age, 1e-3);                             // at the speed it left with
        EXPECT_GE(d.y / glm::length(d), std::cos(glm::radians(30.0f)) - 1e-4f); // inside the cone
        EXPECT_NEAR(p.color.a, 1 - age, 1e-4);
    }
    // No time passes here, so the cap takes effect at evaluation, on particles already in flight.
    e.system->maxParticles = 12;
    EXPECT_EQ(e.renderer->Evaluate().size(), 12u);
    w.Advance(1);
    EXPECT_TRUE(e.renderer->Evaluate().empty()); // their lifetime is over
}

TEST(ParticleRenderer, AfterAStopWhatIsInTheAirFinishesAndNothingNewLeaves) {
    TestWorld w;
    Emitter e = Make(w, true, 1);
    e.renderer->rate = 10;
    e.renderer->lifetime = 1;
    w.Advance(2);
    const std::size_t flying = e.renderer->Evaluate().size();
    EXPECT_GE(flying, 9u);
    e.system->Stop();
    w.Advance(0.5);
    const std::size_t later = e.renderer->Evaluate().size();
    EXPECT_GT(later, 0u);
    EXPECT_LT(later, flying);
    // 1.1 seconds after the stop even the youngest particle has outlived its lifetime of 1.
    w.Advance(0.6);
    EXPECT_TRUE(e.renderer->Evaluate().empty());
    e.system->Play(); // starts over
    w.Advance(0.5);
    EXPECT_NEAR(static_cast<double>(e.renderer->Evaluate().size()), 5, 1);
}
