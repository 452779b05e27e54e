#pragma once
// What convert zones and automated stations share about the player's visits: the zone event on
// entering and on leaving, and the visit counter stored under the zone object's name, which counts
// the times the player left and goes back to 0 when a new level is created.
namespace Engine {
class Collider;
class Component;
} // namespace Engine

namespace ZoneVisits {

// Subscribes the counter's reset to the game manager's new level, in the zone's name: the
// subscription ends with the zone.
void Subscribe(Engine::Component& zone);

// The player's body came in while `inside` was clear: sets it and sends the zone event. False for
// any other body, or when the player was inside already.
bool Entered(const Engine::Component& zone, const Engine::Collider& other, bool& inside);
// The player's body went out while `inside` was set: clears it, counts the visit and sends the
// zone event. False otherwise.
bool Left(const Engine::Component& zone, const Engine::Collider& other, bool& inside);

int Count(const Engine::Component& zone);

} // namespace ZoneVisits
