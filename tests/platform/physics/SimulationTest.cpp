/*
 * Steps small physics scenes in a fixed-step test world and checks what arrives at the transforms.
 * One test hashes the final poses of a pile, compares two runs, then compares the hash with a
 * constant chosen by platform. Another takes a single body through resting, kinematic, dynamic,
 * teleported and pushed states, and the last builds its bodies from scene JSON. Physics is
 * installed in each world before bodies and colliders are used, and the expected numbers rest on
 * the 0.02 second step.
 */
#include "tests/support/TempAssets.h"
#include "tests/support/TestWorld.h"

#include "platform/reflection/Reflection.h"
#include "platform/runtime/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/SceneLoader.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>

using namespace Engine;
using namespace Engine::Testing;

namespace {

// A pile of boxes and balls thrown onto a ground box, some spinning, one pushed by a kinematic paddle;
// the hash covers every body's position and rotation bits after 150 steps.
std::uint64_t PileHash() {
    TestWorld w(0.02f);
    InstallPhysics(w.world());
    SceneObject* ground = w.Create("ground");
    ground->GetTransform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->size = {50, 1, 50};
    std::vector<RigidBody*> bodies;
    for (int i = 0; i < 24; ++i) {
        SceneObject* o = w.Create("piece");
        // Integer division stacks the pieces four to a layer, six layers high. Piece 5 starts at x
        // = 1 * 0.7 - 1 = -0.3, y = 1 + 1 = 2, z = 0.1 * 2 = 0.2.
        o->GetTransform().SetPosition({static_cast<float>(i % 4) * 0.7f - 1, 1.0f + static_cast<float>(i / 4),
                                       0.1f * static_cast<float>(i % 3)});
        o->GetTransform().SetEulerAngles({static_cast<float>(i) * 7.0f, static_cast<float>(i) * 13.0f, 0});
        auto* body = o->AddComponent<RigidBody>();
        // Odd pieces are boxes and even ones are balls, twelve of each.
        if (i % 2)
            o->AddComponent<BoxCollider>()->size = {0.6f, 0.4f, 0.5f};
        else
            o->AddComponent<SphereCollider>()->radius = 0.3f;
        body->SetAngularVelocity({0, static_cast<float>(i) * 10.0f, 0});
        bodies.push_back(body);
    }
    SceneObject* paddle = w.Create("paddle");
    paddle->GetTransform().SetPosition({-4, 0.5f, 0});
    auto* paddleBody = paddle->AddComponent<RigidBody>();
    paddleBody->SetKinematic(true);
    paddle->AddComponent<CapsuleCollider>()->direction = CapsuleCollider::Axis::Z;
    // The paddle goes in last, and since the hash depends on order, moving it would change the
    // result as much as a changed pose would.
    bodies.push_back(paddleBody);
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&](float f) {
        std::uint32_t bits;
        // Copying the bits keeps differences that a float comparison hides, such as 0 against -0.
        std::memcpy(&bits, &f, sizeof bits);
        // Unsigned multiplication wraps modulo 2^64 by definition, so the overflow here gives the
        // same value on all platforms.
        h = (h ^ bits) * 1099511628211ull;
    };
    for (int s = 1; s <= 150; ++s) {
        // The target is worked out from the step number rather than added up, so rounding does not
        // pile up: step 1 aims at x = -3.96 and step 150 at x = 2.
        paddleBody->MovePosition({-4 + 0.04f * static_cast<float>(s), 0.5f, 0});
        w.Step();
    }
    for (RigidBody* b : bodies) {
        const Vector3 p = b->GetTransform().Position();
        const Quaternion q = b->GetTransform().Rotation();
        for (float f : {p.x, p.y, p.z, q.x, q.y, q.z, q.w})
            mix(f);
    }
    return h;
}

} // namespace

TEST(Simulation, TheSameRunTwiceGivesTheSamePositionsToTheBit) {
    const std::uint64_t first = PileHash();
    // The second call builds a new world in the same process, so state left over from the first
    // run would show up as a different hash.
    EXPECT_EQ(first, PileHash());
    // Changes with the simulation's set-up or the Bullet build; update it knowingly. The web build's
    // Bullet is its own, compiled for WebAssembly without the desktop's vector instructions.
#ifdef __EMSCRIPTEN__
    EXPECT_EQ(first, 0xe3b77f07457ea9dcu) << std::hex << first;
#else
    EXPECT_EQ(first, 0xbe3bf76eaaff4a93u) << std::hex << first;
#endif
}

TEST(Simulation, ABodyOnAGroundBoxComesToRestAndSleeps) {
    TestWorld w(0.02f);
    InstallPhysics(w.world());
    SceneObject* ground = w.Create("ground");
    // A box 1 high centred at -0.5 has its top face at y = 0, which the heights below are measured
    // from.
    ground->GetTransform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->size = {200, 1, 200};
    SceneObject* ball = w.Create("ball");
    ball->GetTransform().SetPosition({3, 4, -2});
    auto* body = ball->AddComponent<RigidBody>();
    // With these two rotations frozen the capsule cannot tip over, so its centre comes to rest at
    // half its height, 1.0.
    body->freezeRotationX = body->freezeRotationZ = true;
    ball->AddComponent<CapsuleCollider>(); // height 2, radius 0.5
    w.Advance(5);
    EXPECT_TRUE(body->IsSleeping());
    EXPECT_NEAR(ball->GetTransform().Position().y, 1.0f, 0.02f);
    EXPECT_NEAR(ball->GetTransform().Position().x, 3.0f, 1e-3f);

    // A kinematic body stays where it is put; switched to dynamic, it falls.
    body->SetKinematic(true);
    body->MovePosition({3, 6, -2});
    w.Step(25);
    EXPECT_FLOAT_EQ(ball->GetTransform().Position().y, 6.0f);
    body->SetKinematic(false);
    w.Step(25); // half a second, each step's velocity applied over the step
    // After k steps the speed is k * 9.81 * 0.02, so the drop is 9.81 * 0.0004 * 325 = 1.275 and y
    // ends near 4.725. The continuous formula gives a drop of 1.226, which is well outside the
    // tolerance.
    EXPECT_NEAR(ball->GetTransform().Position().y, 6 - 9.81f * 0.02f * 0.02f * (25 * 26 / 2), 1e-3f);

    // Moving the transform by hand teleports the body; impulses and gravity act from there.
    ball->GetTransform().SetPosition({-10, 3, 0});
    // The fall left the body at about 4.9 units per second downwards, so the speed is cleared
    // before the teleport is checked.
    body->SetVelocity({0, 0, 0});
    w.Step();
    EXPECT_NEAR(ball->GetTransform().Position().x, -10.0f, 1e-4f);
    body->AddForce({2, 0, 0}, ForceMode::Impulse); // mass 1: 2 units per second
    w.Step();
    EXPECT_NEAR(body->Velocity().x, 2.0f, 1e-4f);
}

TEST(Simulation, ScenesDeclareBodiesCollidersAndTriggersAsComponents) {
    // The scene below names its components by type, so the types are registered before it is
    // loaded.
    RegisterPlatformPhysicsTypes(Registry::Get());
    TempAssets assets;
    assets.Write("scenes/build.json", R"({"scenes": ["scenes/Yard.json"]})");
    assets.Write("scenes/Yard.json", R"({"objects": [
      {"name": "Ground", "transform": {"position": [0, -0.5, 0]},
       "components": [{"type": "BoxCollider", "fields": {"size": [100, 1, 100], "friction": 0.8}}]},
      {"name": "Zone", "components": [{"type": "BoxCollider", "fields": {"isTrigger": true, "size": [4, 2, 4]}}]},
      {"name": "Hero", "tag": "Player", "transform": {"position": [-1, 3, 0]},
       "components": [
         {"type": "RigidBody", "fields": {"mass": 2, "freezeRotationX": true, "freezeRotationZ": true}},
         {"type": "CapsuleCollider", "fields": {"radius": 0.4, "height": 1.8, "center": [0, 0.9, 0]}}]},
      {"name": "Crane", "transform": {"position": [1.5, 0, 0]},
       "components": [{"type": "RigidBody", "fields": {"isKinematic": true}},
                      {"type": "SphereCollider", "fields": {"radius": 0.5}}]}]})");
    TestWorld w(assets.Root(), 0.02f);
    InstallPhysics(w.world());
    std::string error;
    ASSERT_NE(SceneLoader::Of(w.world()).LoadScene("Yard", LoadSceneMode::Single, &error), nullptr) << error;
    w.Step(100);
    PhysicsWorld& physics = *w->GetSystem<PhysicsWorld>();
    EXPECT_EQ(physics.BodyCount(), 2u);
    // Ground and Zone have a collider but no RigidBody, so they count as static, trigger or not.
    // Hero and Crane are the two bodies.
    EXPECT_EQ(physics.StaticColliderCount(), 2u);
    SceneObject* hero = nullptr;
    for (SceneObject* root : w->ActiveScene()->GetRootObjects())
        if (root->Name() == "Hero") hero = root;
    ASSERT_NE(hero, nullptr);
    EXPECT_TRUE(hero->CompareTag("Player"));
    // A centre of 0.9 is half the height of 1.8, which puts the capsule's foot at the object's
    // origin.
    EXPECT_NEAR(hero->GetTransform().Position().y, 0, 0.02f) << "the capsule's foot rests on the ground";
    // The zone reaches from -2 to 2 in x and from -1 to 1 in y. The crane's ball covers x from 1
    // to 2, and the hero stands at x = -1. The ground overlaps the zone too but adds no pair.
    EXPECT_EQ(physics.TriggerPairCount(), 2u) << "the zone holds the hero and the crane";
}
