/*
 * Checks where the camera of a mini-game stands once a run has started. CameraField adds a camera
 * manager with three managed cameras to the gold rig, all in one scene pose, so a camera that
 * moved is told from one that stayed. The test starts a sieving or a melting run, with and without
 * a view anchor on the station, and compares the chosen camera's pose with the anchor's or with
 * the scene pose.
 */
#include "tests/game/goldchain/GoldRig.h"

#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"
#include "toolkit/camera/CameraManager.h"
#include "toolkit/camera/ManagedCameraKinds.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

using namespace Engine;
using namespace GoldTesting;
namespace CM = VorplexTools::CameraManager;

namespace {

// The gold rig with the game's mini-game cameras under a camera manager of their own (its rendering
// camera untagged, so the drags keep the rig's main camera), each where the game scene would put it.
struct CameraField {
    GoldRig rig;
    std::unique_ptr<CM::Transition> blend = CM::Transition::Create(0.5f, CameraBlendStyle::EaseInOut);
    const Vector3 scenePose{-4, 5.7f, -18.6f};

    CameraField() {
        // The batch lasts to the end of the constructor, so the manager's fields and its child
        // cameras are all in place when it closes.
        World::CreationBatch batch(rig.w.world());
        SceneObject* o = rig.w.Create("CameraManager");
        auto* manager = o->AddComponent<CM::CameraManager>();
        // The view on an object of its own, as in the game scene: the brain moves it.
        SceneObject* view = rig.w.Create("View");
        manager->camera = view->AddComponent<Camera>();
        manager->brain = view->AddComponent<CameraBrain>();
        manager->defaultTransition = blend.get();
        for (const char* name : {"GameCamera", "SievingCamera", "MeltCamera"}) {
            // The object's name is what GetManagedCamera looks up later; the map keeps the same
            // object for Of.
            SceneObject* c = cameras[name] = rig.w.Create(name, o);
            c->GetTransform().SetPosition(scenePose);
            c->GetTransform().SetEulerAngles({49, 0, 0});
            c->AddComponent<VirtualCamera>();
            c->AddComponent<CM::ManagedVirtualCamera>();
        }
    }
    Transform& Of(const std::string& camera) { return cameras.at(camera)->GetTransform(); }
    std::map<std::string, SceneObject*> cameras;
};

// A view anchor under `station`, turned with it a quarter round so its world pose differs from its
// local one.
SceneObject* Anchor(GoldRig& rig, Component& station) {
    // With the station at the origin, the quarter turn takes the anchor's local (0, 5.7, -4.6) to
    // (-4.6, 5.7, 0) in the world, so a camera given the local values would fail the check. The
    // zone is a square centred on the station, so the turn leaves the player inside it.
    station.GetTransform().SetEulerAngles({0, 90, 0});
    SceneObject* anchor = rig.w.Create("ViewAnchor", &station.Owner());
    anchor->GetTransform().SetLocalPosition({0, 5.7f, -4.6f});
    anchor->GetTransform().SetLocalEulerAngles({49, 0, 0});
    return anchor;
}

} // namespace

TEST(MiniGameCamera, ARunPutsItsCameraOnTheStationsViewAnchorAndWithoutOneLeavesItWhereItWas) {
    struct Case {
        const char* camera;
        bool anchored;
    };
    for (const Case& c : {Case{"SievingCamera", true}, Case{"MeltCamera", true}, Case{"SievingCamera", false},
                          Case{"MeltCamera", false}}) {
        SCOPED_TRACE(std::string(c.camera) + (c.anchored ? " anchored" : " unanchored"));
        // A new field for each case, so that a camera moved in one does not start the next out of
        // place.
        CameraField f;
        const bool sieving = std::string(c.camera) == "SievingCamera";
        Component* station = sieving ? static_cast<Component*>(f.rig.MakeSieveStation())
                                     : static_cast<Component*>(f.rig.MakeMeltStation(5));
        SceneObject* anchor = c.anchored ? Anchor(f.rig, *station) : nullptr;
        if (sieving)
            f.rig.station->_viewAnchor = anchor;
        else
            f.rig.melter->_viewAnchor = anchor;
        f.rig.Play();
        if (sieving) {
            // A sieving run wants a full gauge and an empty plate; a melting run wants its price
            // of 5 in the store. No run is finished here, so the carried stack can stay empty.
            f.rig.player->Dirt().setDirtValue(100);
            f.rig.player->Dirt().setDirtPlate(0);
        } else {
            f.rig.save->SetPlayerCurrency(CurrencyType::NUGGET, 5);
        }
        f.rig.Release();
        ASSERT_TRUE(f.rig.player->miniGame);
        auto* manager = CM::CameraManager::Instance();
        // Without this check the unanchored cases would pass even if the station had never
        // switched cameras.
        ASSERT_EQ(manager->CurrentManagedCamera(), manager->GetManagedCamera(c.camera));
        const Transform& camera = f.Of(c.camera);
        const Vector3 expected = anchor ? anchor->GetTransform().Position() : f.scenePose;
        EXPECT_LT(glm::length(camera.Position() - expected), 1e-4f);
        if (anchor) {
            EXPECT_GT(glm::length(expected - f.scenePose), 1)
                << "the anchor is elsewhere: the test shows a move";
            // A quaternion and its negative are the same rotation, hence the absolute value. A dot
            // product of 0.9999 allows a difference of about 1.6 degrees.
            EXPECT_GT(std::abs(glm::dot(camera.Rotation(), anchor->GetTransform().Rotation())), 0.9999f)
                << "turned as the anchor is";
        }
        EXPECT_LT(glm::length(f.Of("GameCamera").Position() - f.scenePose), 1e-4f) << "other cameras stay";
    }
}
