#pragma once
// What the sieve and the crucible share: an object dragged under a finger at its own depth, and the
// player's way into a mini-game run and back out of it.
//
// The drag: at the press it remembers the object's world position (`startPos`) and screen point
// (`dist`: x, y in pixels, z the depth) and the finger's offset from that point (`posX`, `posY`,
// `posZ`, the finger's z being 0). Each move then gives the world point under the finger at that
// depth, keeping the grab offset.
#include "game/core/MinMax.h"

#include "platform/base/Math.h"

#include "platform/base/Object.h"

#include <functional>
#include <initializer_list>
#include <string>

namespace Engine {
class Collider;
class Component;
class ObjectTemplate;
class SceneObject;
class Transform;
} // namespace Engine
class Player;
class ResourceDrop;

struct MiniGameDrag {
    Engine::Vector3 dist{0, 0, 0};
    Engine::Vector3 startPos{0, 0, 0};
    float posX = 0, posY = 0, posZ = 0;

    // False when there is no main camera.
    bool Press(const Engine::Transform& object, Engine::Vector2 pointer);
    // The world point W of a move; false when there is no main camera.
    bool Follow(Engine::Vector2 pointer, Engine::Vector3& w) const;

    // Puts the object at world (w.x, height, w.z), then clamps its local x and z into the ranges,
    // keeping its local y.
    static void Place(Engine::Transform& object, Engine::Vector3 w, float height, const MinMaxFloat& x,
                      const MinMaxFloat& z);
};

// A unit vector along `v`; a zero vector (a move of nothing) stays zero instead of turning into NaN.
Engine::Vector3 Normalised(Engine::Vector3 v);

// A station's hold on the player's release (lifting the finger), from its first frame until it goes
// (the listener is the station's and ends with it).
class PlayerRelease {
public:
    void Listen(Engine::Component& station, std::function<void()> onRelease);
};

// The body that came into a station's zone is the player's; `free`: and in no mini-game.
bool IsPlayer(const Engine::Collider& other);
bool IsFreePlayer(const Engine::Collider& other);

// Puts `object` where `rest` is, turned as it is (either may be missing: then nothing moves).
void PlaceAtRest(Engine::SceneObject* object, const Engine::SceneObject* rest);

// Throws `count` pieces of `reward` from `spawn` (the station itself when missing), each released for
// pickup where it lands and owed to the player (SaveManager::Owe) until taken.
void ThrowReward(ResourceDrop& drop, Engine::Component& station, const Engine::ObjectTemplate* reward,
                 const Engine::SceneObject* spawn, int count, const MinMaxFloat& x, const MinMaxFloat& z);

// Scene data a station cannot run without. Each of `problems` is empty when that piece is fine; the
// first that is not is logged as an error naming `where` (the station, or its sieve or crucible) and
// false is returned: the station then starts no run, rather than trap the player in one that cannot
// finish or pay.
bool UsableSceneData(const Engine::Component& where, std::initializer_list<std::string> problems);
// "<field> is not set" when `set` is false, else nothing.
std::string Unset(const char* field, bool set);

// The player steps into a run: joystick hidden, in a mini-game, character hidden, and the view on
// `camera`. With a `viewAnchor` the camera is first put where the anchor is, turned as it is, so it
// frames the station that runs wherever the location places it; without one it keeps its own pose.
void EnterMiniGame(const char* camera, const Engine::SceneObject* viewAnchor);
// And back out: the view on "GameCamera", joystick and character back, the dirt load emptied, the
// pan pose back while pans are carried.
void LeaveMiniGame();
