#include "game/stations/ZoneVisits.h"

#include "game/core/SaveManager.h"
#include "game/flow/GameManager.h"
#include "game/liveops/CustomEventManager.h"

#include "platform/runtime/SceneObject.h"

namespace ZoneVisits {

namespace {
void Report(const Engine::Component& zone) {
    if (CustomEventManager* events = CustomEventManager::Instance())
        events->SetZoneInteractStarted(zone.Owner().Name());
}
} // namespace

void Subscribe(Engine::Component& zone) {
    Engine::Weak<Engine::Component> self(&zone);
    GameManager::Instance()->OnCreateLevel.Add(
        [self] {
            if (Engine::Component* z = self.Get()) SaveManager::Instance()->SetInt(z->Owner().Name(), 0);
        },
        &zone);
}

void Unsubscribe(Engine::Component& zone) {
    if (GameManager* game = GameManager::Instance()) game->OnCreateLevel.RemoveOwner(&zone);
}

void Entered(const Engine::Component& zone) {
    Report(zone);
}

void Left(const Engine::Component& zone) {
    SaveManager* save = SaveManager::Instance();
    const std::string& key = zone.Owner().Name();
    save->SetInt(key, save->GetInt(key, 0) + 1);
    Report(zone);
}

int Count(const Engine::Component& zone) {
    return SaveManager::Instance()->GetInt(zone.Owner().Name(), 0);
}

} // namespace ZoneVisits
