// Every location's ground is walled in along its four edges: rays from just inside each edge, at
// the heights of a player's body, meet a solid wall the player collides with right at the edge, and
// every station's zone and the river lie inside.
#include "tests/support/TestWorld.h"

#include "game/goldchain/GameGoldchainTypes.h"
#include "game/stations/GameStationsTypes.h"

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/reflection/Reflection.h"
#include "platform/render/RenderTypes.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/SceneObject.h"
#include "platform/scene/SceneLoader.h"

#include <gtest/gtest.h>

#include <string>

using namespace Engine;

namespace {

struct Edge {
    const char* name;
    Vector3 outward;
};

const Edge kEdges[] = {
    {"east", {1, 0, 0}}, {"west", {-1, 0, 0}}, {"north", {0, 0, 1}}, {"south", {0, 0, -1}}};

// The world-space footprint corners of a box collider.
std::vector<Vector3> Corners(const BoxCollider& box) {
    std::vector<Vector3> out;
    for (float sx : {-0.5f, 0.5f})
        for (float sz : {-0.5f, 0.5f})
            out.push_back(box.GetTransform().TransformPoint(box.center + box.size * Vector3(sx, 0, sz)));
    return out;
}

} // namespace

TEST(LocationBounds, EachLocationsGroundHasAWallAlongEveryEdge) {
    RegisterGameStationsTypes(Registry::Get());
    RegisterGameGoldchainTypes(Registry::Get());
    RegisterPlatformRenderTypes(Registry::Get());
    for (const char* location : {"Location0", "Location1", "Location2"}) {
        SCOPED_TRACE(location);
        Testing::TestWorld w{std::filesystem::path(PLACER_SOURCE_DIR) / "assets"};
        ASSERT_TRUE(InstallPhysics(w.world()));
        std::string error;
        Scene* scene = SceneLoader::Of(w.world()).LoadScene(location, LoadSceneMode::Single, &error);
        // Colliders join the physics as the scene wakes; no frame runs (the stations start in play,
        // with the game scene's managers).
        ASSERT_NE(scene, nullptr) << error;

        SceneObject* groundObject = scene->Find(std::string(location) + "/Ground");
        ASSERT_NE(groundObject, nullptr);
        const auto* ground = groundObject->GetComponent<BoxCollider>();
        ASSERT_NE(ground, nullptr);
        const Vector3 middle = ground->GetTransform().TransformPoint(ground->center);
        const Vector3 half = ground->size * 0.5f;
        const float top = middle.y + half.y;

        PhysicsWorld& physics = PhysicsWorld::Of(w.world());
        const int player = Layers::NameToLayer("Player");
        ASSERT_GE(player, 0);
        for (const Edge& edge : kEdges) {
            SCOPED_TRACE(edge.name);
            const Vector3 along(edge.outward.z != 0, 0, edge.outward.x != 0);
            const float reach = glm::dot(half, glm::abs(edge.outward));
            const float length = glm::dot(half, along);
            int missed = 0, wrong = 0;
            // From the ground's middle line out towards the edge, stopping a unit short of it.
            for (float s = -length + 0.25f; s < length; s += 0.5f)
                for (float height : {0.1f, 0.9f, 1.7f}) {
                    const Vector3 from = middle + along * s + edge.outward * (reach - 1.0f) +
                                         Vector3(0, top - middle.y + height, 0);
                    RaycastHit hit;
                    if (!physics.Raycast(Ray{from, edge.outward}, 3.0f, hit, kAllLayers,
                                         QueryTriggers::Ignore)) {
                        ++missed;
                        continue;
                    }
                    // The wall's face on the ground's edge: no strip of ground is shut out.
                    const bool onEdge = std::abs(glm::length(hit.point - from) - 1.0f) < 0.01f;
                    const int layer = hit.collider->Owner().Layer();
                    const bool blocksPlayerOnly =
                        physics.LayersCollide(layer, player) &&
                        !physics.LayersCollide(layer, Layers::NameToLayer("Ressource")) &&
                        !physics.LayersCollide(layer, 0);
                    wrong += !onEdge || !blocksPlayerOnly;
                }
            EXPECT_EQ(missed, 0) << "rays that leave the ground unstopped";
            EXPECT_EQ(wrong, 0) << "rays stopped off the edge or by a body the pieces would meet too";
        }

        // The stations' zones and the river are inside the walls.
        for (BoxCollider* box : w->FindAll<BoxCollider>()) {
            if (!box->isTrigger) continue;
            for (const Vector3& corner : Corners(*box)) {
                EXPECT_LE(std::abs(corner.x - middle.x), half.x) << box->Owner().Name();
                EXPECT_LE(std::abs(corner.z - middle.z), half.z) << box->Owner().Name();
            }
        }
    }
}
