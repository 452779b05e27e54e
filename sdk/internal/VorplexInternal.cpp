/*
 * Builds and hands out the SDK's shared state, one registry per world. The accessors go through
 * Get, which creates the analytics manager and looks up both assets on first use; the
 * advertisement manager waits until it is asked for. The adapter factory is kept outside the
 * registry and so carries over from one world to the next.
 */
#include "sdk/internal/VorplexInternal.h"

#include "sdk/internal/WorldScoped.h"

#include "platform/runtime/World.h"

namespace Vorplex::Internal {

namespace {

// The assets are held weakly, so the registry does not own them. Members are destroyed in reverse
// order, so the advertisement manager goes before the analytics manager.
struct Registry {
    std::unique_ptr<Analytics::AnalyticsManager> analytics;
    Engine::Weak<GameInfos> configuration;
    Engine::Weak<VorplexCustomConstants> constants;
    VorplexCustomConstants defaultConstants;
    std::unique_ptr<Advertisement::AdvertisementManager> advertisement;
};

VorplexInternal::AdapterFactory& Factory() {
    static VorplexInternal::AdapterFactory factory;
    return factory;
}

WorldScoped<Registry>& Scoped() {
    static WorldScoped<Registry> scoped;
    return scoped;
}

Registry& Get() {
    return Scoped().Get([] {
        auto r = std::make_unique<Registry>();
        r->analytics = std::make_unique<Analytics::AnalyticsManager>();
        if (Engine::World* world = Engine::World::Current()) {
            r->configuration.Reset(world->Resources().Load<GameInfos>(GameInfos::kResourceName));
            r->constants.Reset(
                world->Resources().Load<VorplexCustomConstants>(VorplexCustomConstants::kResourceName));
        }
        return r;
    });
}

// The advertisement manager comes last and apart: its adapter reads the configuration as it is made.
Advertisement::AdvertisementManager& GetAdvertisement() {
    // WorldScoped stores the registry once its maker has returned, so an adapter that read the
    // configuration inside the maker would start a second build.
    Registry& r = Get();
    if (!r.advertisement)
        r.advertisement =
            std::make_unique<Advertisement::AdvertisementManager>(Factory() ? Factory()() : nullptr);
    return *r.advertisement;
}

} // namespace

Analytics::AnalyticsManager& VorplexInternal::Analytics() {
    return *Get().analytics;
}

Advertisement::AdvertisementManager& VorplexInternal::Advertisement() {
    return GetAdvertisement();
}

GameInfos* VorplexInternal::ConfigurationObject() {
    return Get().configuration.Get();
}

// The reference points into the asset or the registry, so fetch it again instead of keeping it
// across worlds.
const VorplexCustomConstants& VorplexInternal::ConfigurationConstants() {
    Registry& r = Get();
    if (const VorplexCustomConstants* loaded = r.constants.Get()) return *loaded;
    return r.defaultConstants;
}

void VorplexInternal::SetAdapterFactory(AdapterFactory factory) {
    Factory() = std::move(factory);
}

bool VorplexInternal::HasAdapterFactory() {
    return static_cast<bool>(Factory());
}

} // namespace Vorplex::Internal
