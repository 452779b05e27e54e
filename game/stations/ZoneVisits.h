#pragma once
// What convert zones and automated stations share about the player's visits: the zone event on
// entering and on leaving, and the visit counter stored under the zone object's name, which counts
// the times the player left and goes back to 0 when a new level is created.
namespace Engine {
class Component;
}

namespace ZoneVisits {

// Subscribes the counter's reset to the game manager's new level; Unsubscribe when destroyed.
void Subscribe(Engine::Component& zone);
void Unsubscribe(Engine::Component& zone);

void Entered(const Engine::Component& zone);
void Left(const Engine::Component& zone);

int Count(const Engine::Component& zone);

} // namespace ZoneVisits
