#pragma once
// The SDK's internal registry: the internal analytics and advertisement managers, the game's SDK
// configuration ("VorplexSettings", none when absent) and the SDK constants ("VorplexConstants",
// defaults when absent). Everything is made on first use in a world and lives as long as that world.
//
// The ad-network adapter is fixed when the advertisement manager is made: install one (tests,
// `placer --test-ads`) before the SDK is first used; by default none is installed and no ad is shown.
#include "sdk/internal/AdvertisementManager.h"
#include "sdk/internal/AnalyticsManager.h"
#include "sdk/internal/GameInfos.h"

#include <functional>
#include <memory>

namespace Vorplex::Internal {

class VorplexInternal {
public:
    using AdapterFactory = std::function<std::unique_ptr<Advertisement::AdvertisementBase>()>;

    static Analytics::AnalyticsManager& Analytics();
    static Advertisement::AdvertisementManager& Advertisement();
    static GameInfos* ConfigurationObject();
    static const VorplexCustomConstants& ConfigurationConstants();

    // The adapter maker used by every later construction of the registry (none: no adapter).
    static void SetAdapterFactory(AdapterFactory factory);
    static bool HasAdapterFactory();
};

} // namespace Vorplex::Internal
