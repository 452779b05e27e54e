#include "game/stations/ZoneVisits.h"

#include "game/core/SaveManager.h"
#include "game/flow/GameManager.h"
#include "game/liveops/CustomEventManager.h"

#include "platform/physics/Collider.h"
#include "platform/runtime/SceneObject.h"

namespace ZoneVisits {

namespace {
constexpr const char* kPlayerTag = "Player";

void Report(const Engine::Component& zone) {
    if (CustomEventManager* events = CustomEventManager::Instance())
        events->SetZoneInteractStarted(zone.Owner().Name());
}
} // namespace

void Subscribe(Engine::Component& zone) {
    // A location opened on its own (no game scene) has no game manager and no new levels to reset for.
    GameManager* game = GameManager::Instance();
    if (!game) return;
    // The callback holds the zone weakly and does nothing once it is gone; the raw pointer serves
    // as the owner key for Unsubscribe.
    Engine::Weak<Engine::Component> self(&zone);
    game->OnCreateLevel.Add(
        [self] {
            if (Engine::Component* z = self.Get()) SaveManager::Instance()->SetInt(z->Owner().Name(), 0);
        },
        &zone);
}

bool Entered(const Engine::Component& zone, const Engine::Collider& other, bool& inside) {
    if (!other.Owner().CompareTag(kPlayerTag) || inside) return false;
    inside = true;
    Report(zone);
    return true;
}

bool Left(const Engine::Component& zone, const Engine::Collider& other, bool& inside) {
    if (!other.Owner().CompareTag(kPlayerTag) || !inside) return false;
    inside = false;
    // Held at the top rather than wrapped round.
    SaveManager::Instance()->CountUp(zone.Owner().Name());
    Report(zone);
    return true;
}

int Count(const Engine::Component& zone) {
    return SaveManager::Instance()->GetInt(zone.Owner().Name(), 0);
}

} // namespace ZoneVisits
