/*
 * Holds the drag arithmetic and the steps a station takes around a run. Press stores the grab
 * offset and depth, Follow turns each later pointer position into a world point from them, and
 * Place applies that point within limits. A station checks its scene data and subscribes to the
 * release first, then EnterMiniGame and LeaveMiniGame bracket the run. Those two set and clear the
 * player's `miniGame` flag, which IsFreePlayer reads to keep a second run from starting.
 */
#include "game/goldchain/MiniGameDrag.h"

#include "game/player/Player.h"
#include "game/player/ResourceDrop.h"
#include "game/player/Ressource.h"

#include "platform/base/Log.h"
#include "platform/camera/Camera.h"
#include "platform/physics/Collider.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/Transform.h"
#include "toolkit/camera/CameraManager.h"
#include "toolkit/camera/ManagedCamera.h"

#include <algorithm>

using namespace Engine;

// With the object at screen point (300, 200, 5) and the finger at (320, 190), the stored offset is
// (20, -10, -5). A later finger at (420, 190) makes Follow ask for the world point at (400, 200,
// 5): the object moves by what the finger moved and does not jump to it.
bool MiniGameDrag::Press(const Transform& object, Vector2 pointer) {
    const Camera* camera = Camera::Main();
    if (!camera) return false;
    startPos = object.Position();
    dist = camera->WorldToScreenPoint(startPos);
    posX = pointer.x - dist.x;
    posY = pointer.y - dist.y;
    posZ = 0 - dist.z;
    return true;
}

bool MiniGameDrag::Follow(Vector2 pointer, Vector3& w) const {
    const Camera* camera = Camera::Main();
    // On false `w` is left unwritten, so the caller must not use it.
    if (!camera) return false;
    w = camera->ScreenToWorldPoint(Vector3(pointer.x - posX, pointer.y - posY, 0 - posZ));
    return true;
}

void MiniGameDrag::Place(Transform& object, Vector3 w, float height, const MinMaxFloat& x,
                         const MinMaxFloat& z) {
    // The finger's point is in world space but the limits are in the parent's, so the world
    // position goes in first and is read back as a local one.
    object.SetPosition(Vector3(w.x, height, w.z));
    Vector3 local = object.LocalPosition();
    // Not std::clamp: a range written backwards in the scene must not be undefined behaviour.
    local.x = std::max(x.min, std::min(local.x, x.max));
    // The outer max wins: in a range of -1 to 1, 1.4 becomes 1, while a range written 1 to -1
    // gives 1 for every input.
    local.z = std::max(z.min, std::min(local.z, z.max));
    object.SetLocalPosition(local);
}

Vector3 Normalised(Vector3 v) {
    const float length = glm::length(v);
    return length > 1e-6f ? v / length : Vector3(0);
}

// The player must already exist when a station calls this, because the subscription is tried once.
void PlayerRelease::Listen(Component& station, std::function<void()> onRelease) {
    Player* player = Player::Instance();
    if (!player) return;
    player->OnReleaseButton.Add(std::move(onRelease), &station);
}

bool IsPlayer(const Collider& other) {
    return other.Owner().CompareTag(Ressource::kPlayerTag);
}

bool IsFreePlayer(const Collider& other) {
    const Player* player = Player::Instance();
    return IsPlayer(other) && player && !player->miniGame;
}

void PlaceAtRest(SceneObject* object, const SceneObject* rest) {
    if (object && rest)
        object->GetTransform().SetPositionAndRotation(rest->GetTransform().Position(),
                                                      rest->GetTransform().Rotation());
}

void ThrowReward(ResourceDrop& drop, Component& station, const ObjectTemplate* reward,
                 const SceneObject* spawn, int count, const MinMaxFloat& x, const MinMaxFloat& z) {
    if (!reward) return;
    // Read once, so all the pieces leave from the same point; a zero or negative `count` throws
    // none.
    const Vector3 from = (spawn ? spawn->GetTransform() : station.GetTransform()).Position();
    for (int i = 0; i < count; ++i) {
        SceneObject* piece = drop.Drop(station, *reward, from, x, z, 0, [](SceneObject& p) {
            if (auto* r = p.GetComponent<Ressource>()) r->SetRessource();
        });
        // Paid for by the run: owed to the player from the moment it leaves the station.
        if (Ressource* r = piece ? piece->GetComponent<Ressource>() : nullptr) r->SetOwed();
    }
}

bool UsableSceneData(const Component& where, std::initializer_list<std::string> problems) {
    for (const std::string& problem : problems) {
        if (problem.empty()) continue;
        Debug::LogError(where.Owner().Path() + ": " + problem + "; the station starts no run");
        return false;
    }
    return true;
}

std::string Unset(const char* field, bool set) {
    return set ? std::string() : std::string(field) + " is not set";
}

namespace {
// Posed before the transition, so the blend runs to the new pose rather than from the old one.
void ToCamera(const char* name, const SceneObject* pose = nullptr) {
    // Without a camera manager, or a camera of that name, the view stays as it is and the run goes
    // on.
    auto* cameras = VorplexTools::CameraManager::CameraManager::Instance();
    if (!cameras) return;
    auto* camera = cameras->GetManagedCamera(name);
    if (!camera) return;
    PlaceAtRest(&camera->Owner(), pose);
    camera->Transition();
}
} // namespace

// Needs a live Player. The flag is set before SetPlayerInMinigame, here and in LeaveMiniGame, so
// that call sees the new state; keep that order.
void EnterMiniGame(const char* camera, const SceneObject* viewAnchor) {
    Player* player = Player::Instance();
    player->EnableJoystick(false);
    player->miniGame = true;
    player->SetPlayerInMinigame();
    ToCamera(camera, viewAnchor);
}

void LeaveMiniGame() {
    ToCamera("GameCamera");
    Player* player = Player::Instance();
    player->miniGame = false;
    player->EnableJoystick(true);
    player->SetPlayerInMinigame();
    player->ResetPlayerSieveMiniGame();
}
