/*
 * Checks sphere overlaps and camera rays against colliders placed at known distances. The fixture
 * installs physics in a world with 0.02 s steps and keeps a pointer to the physics system for the
 * queries. Each test varies one thing at a time, such as radius, layer mask, trigger handling or
 * the camera's tag, and compares the colliders found.
 */
#include "tests/support/TestWorld.h"

#include "platform/camera/Camera.h"
#include "platform/runtime/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Engine::Testing;

namespace {

class Queries : public ::testing::Test {
protected:
    Queries() : w(0.02f) {
        // Physics has to be installed before GetSystem can return it.
        InstallPhysics(w.world());
        physics = w->GetSystem<PhysicsWorld>();
    }
    Collider* Sphere(const std::string& name, Vector3 at, float radius, int layer, bool trigger = false) {
        SceneObject* o = w.Create(name);
        o->GetTransform().SetPosition(at);
        o->SetLayer(layer);
        auto* c = o->AddComponent<SphereCollider>();
        c->radius = radius;
        c->isTrigger = trigger;
        return c;
    }
    TestWorld w;
    PhysicsWorld* physics = nullptr;
};

} // namespace

TEST_F(Queries, OverlapSphereFindsTheVolumesItTouchesOnTheMaskedLayers) {
    // Against a query of radius 1 at the origin, near begins at 1.4 - 0.5 = 0.9 and is touched,
    // while far begins at 1.1 and is not.
    Collider* near = Sphere("near", {1.4f, 0, 0}, 0.5f, 9, true);
    Collider* far = Sphere("far", {1.6f, 0, 0}, 0.5f, 9, true);
    Collider* other = Sphere("other", {0.5f, 0, 0}, 0.5f, 0);
    Sphere("sleeper", {-1.6f, 0, 0}, 0.5f, 9);
    // A body's collider counts by its own layer, as a static one does.
    SceneObject* bodyObject = w.Create("body");
    bodyObject->SetLayer(9);
    bodyObject->GetTransform().SetPosition({0, 1.2f, 0});
    bodyObject->AddComponent<RigidBody>()->SetKinematic(true);
    auto* box = bodyObject->AddComponent<BoxCollider>();

    const std::uint32_t mask9 = 1u << 9;
    // The lists are compared in order: near was made before box. The box's lower face is at 1.2 -
    // 0.5 = 0.7, inside the query.
    EXPECT_EQ(physics->OverlapSphere({0, 0, 0}, 1.0f, mask9), (std::vector<Collider*>{near, box}));
    EXPECT_EQ(physics->OverlapSphere({0, 0, 0}, 1.0f, mask9, QueryTriggers::Ignore),
              (std::vector<Collider*>{box}));
    EXPECT_EQ(physics->OverlapSphere({0, 0, 0}, 1.0f, 1u), (std::vector<Collider*>{other}));
    // Radius 1.2 also reaches far and sleeper, both of which begin at 1.1. With near and box that
    // makes four; other stays out because of its layer.
    EXPECT_EQ(physics->OverlapSphere({0, 0, 0}, 1.2f, mask9).size(), 4u);
    (void)far;

    // A collider that moved is found where it is now, and a disabled one is not found.
    near->Owner().GetTransform().SetPosition({5, 0, 0});
    w.Step();
    EXPECT_EQ(physics->OverlapSphere({5, 0, 0}, 0.1f, mask9), (std::vector<Collider*>{near}));
    near->SetEnabled(false);
    // Disabling counts at once, with no step in between.
    EXPECT_TRUE(physics->OverlapSphere({5, 0, 0}, 0.1f, mask9).empty());
}

TEST_F(Queries, ARayFromTheMainCameraThroughAScreenPointHitsWhatIsUnderIt) {
    w->GetScreen().SetSize(540, 1170);
    SceneObject* camera = w.Create("Main Camera");
    camera->SetTag(Camera::kMainCameraTag);
    camera->GetTransform().SetPosition({0, 10, 0});
    camera->GetTransform().SetEulerAngles({90, 0, 0}); // straight down
    camera->AddComponent<Camera>();
    SceneObject* ground = w.Create("ground");
    ground->GetTransform().SetPosition({0, -0.5f, 0});
    auto* groundBox = ground->AddComponent<BoxCollider>();
    groundBox->size = {100, 1, 100};
    groundBox->Refresh();
    Collider* ball = Sphere("ball", {3, 1, 0}, 1, 0);

    RaycastHit hit;
    // (270, 585) is the middle of a 540 by 1170 screen, so the ray runs straight down the camera's
    // axis. The ball spans x = 2 to 4 and is out of its way.
    ASSERT_TRUE(physics->RaycastFromMainCamera({270, 585}, hit));
    EXPECT_EQ(hit.collider, groundBox);
    EXPECT_NEAR(hit.point.y, 0, 1e-4);
    EXPECT_NEAR(hit.point.x, 0, 1e-4);
    // The ground's top is at y = 0, 10 below the camera. The ray starts on the near plane, so the
    // hit distance is shorter by that much.
    EXPECT_NEAR(hit.distance, 10 - camera->GetComponent<Camera>()->nearClipPlane, 1e-3);

    // Where the ball shows on the screen, the ray meets its top.
    const Vector3 top = camera->GetComponent<Camera>()->WorldToScreenPoint({3, 2, 0});
    // The ball's centre is at y = 1 and its radius is 1, so its top is (3, 2, 0). Vector2 drops
    // the depth from the projected point.
    ASSERT_TRUE(physics->RaycastFromMainCamera(Vector2(top), hit));
    EXPECT_EQ(hit.collider, ball);
    EXPECT_NEAR(hit.point.y, 2, 1e-3);
    // Masked out, the ball lets the ray through to the ground.
    ball->Owner().SetLayer(9);
    // The mask 1u holds layer 0 alone, so the ball, now on layer 9, is skipped.
    ASSERT_TRUE(physics->RaycastFromMainCamera(Vector2(top), hit, 1000, 1u));
    EXPECT_EQ(hit.collider, groundBox);

    camera->SetTag("Untagged");
    // The camera is found by its tag; without it there is no ray to cast and the call returns
    // false.
    EXPECT_FALSE(physics->RaycastFromMainCamera({270, 585}, hit));
}
