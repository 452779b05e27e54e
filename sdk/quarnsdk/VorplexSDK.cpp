/*
 * Puts two persistent objects into a world, first the attribution destination and then the facade,
 * whose Awake adds both managers and fills the world's weak slots that the static accessors read.
 */
#include "sdk/quarnsdk/VorplexSDK.h"

#include "platform/reflection/Reflection.h"

#include "sdk/internal/AttributionAdapter.h"
#include "sdk/internal/SdkObjects.h"

#include "platform/runtime/SceneObject.h"
#include "platform/runtime/World.h"

namespace Vorplex::QuarnSDK {

void VorplexSDK::Bootstrap(Engine::World& world) {
    // A repeated call in the same world ends here, so neither object is made twice.
    if (Internal::FindRootObject(kObjectName)) return;
    Engine::Scene& persistent = world.PersistentScene();
    Engine::SceneObject* attribution =
        world.CreateObject(Internal::Analytics::AttributionAdapter::kObjectName, nullptr, &persistent);
    world.KeepAcrossLoads(attribution);
    attribution->AddComponent<Internal::Analytics::AttributionAdapter>();
    Engine::SceneObject* sdk = world.CreateObject(kObjectName, nullptr, &persistent);
    world.KeepAcrossLoads(sdk);
    sdk->AddComponent<VorplexSDK>();
}

void VorplexSDK::Awake() {
    Engine::SceneObject& owner = Owner();
    auto* advertisement = owner.AddComponent<Advertisement::AdvertisementManager>();
    auto* analytics = owner.AddComponent<Analytics::AnalyticsManager>();
    Slot& slot = GetWorld().Shared().Get<Slot>();
    // The slots are filled before either Initialize runs, so code reached from there can already
    // find both managers and the facade through the static accessors.
    slot.advertisement.Reset(advertisement);
    slot.analytics.Reset(analytics);
    slot.instance.Reset(this);
    advertisement->Initialize();
    analytics->Initialize();
}

void VorplexSDK::Bind(Engine::TypeBuilder<VorplexSDK>&) {}

} // namespace Vorplex::QuarnSDK
