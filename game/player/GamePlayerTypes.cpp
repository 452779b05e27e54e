#include "game/player/GamePlayerTypes.h"

#include "game/flow/GameFlowTypes.h"
#include "game/player/DigSite.h"
#include "game/player/Player.h"
#include "game/player/PlayerStacks.h"
#include "game/player/PlayerController.h"
#include "game/player/ResourceProducer.h"
#include "game/player/Ressource.h"

#include "platform/reflection/Reflection.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/model/ModelTypes.h"
#include "platform/render/RenderTypes.h"

void RegisterGamePlayerTypes(Engine::Registry& r) {
    RegisterGameFlowTypes(r);
    Engine::RegisterPlatformPhysicsTypes(r);
    // The templates show their pieces with meshes; the dirt plate is one.
    Engine::RegisterPlatformRenderTypes(r);
    // ... and the characters, the stations and the props with models.
    Engine::RegisterPlatformModelTypes(r);
    PlayerCurrencyData::Bind(r.Record<PlayerCurrencyData>("PlayerCurrencyData"));
    Player::Bind(r.Component<Player>("Player"));
    PlayerController::Bind(r.Component<PlayerController>("PlayerController"));
    ResourceProducer::Bind(r.Component<ResourceProducer>("ResourceProducer"));
    r.Component<DigSite>("DigSite").Base<ResourceProducer>().Abstract();
    Ressource::Bind(r.Component<Ressource>("Ressource"));
}
