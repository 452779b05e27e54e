#pragma once
// The game's publisher-SDK configuration, the data asset "VorplexSettings": who makes the game, its
// state at the publisher, and the identifiers of the outside services per platform.
#include "platform/resources/DataAsset.h"
#include "platform/reflection/Binding.h"

#include <string>
#include <vector>

namespace Vorplex::Internal {

enum class ConfigType { Ios = 0, Android = 1 };

// The outside services' identifiers for one platform. The secret key is never shown or logged.
struct PlatformConfiguration {
    std::string AnalyticsGameKey;
    std::string AnalyticsSecretKey;
    std::string AttributionAppKey;
    std::string AttributionAppId;

    static void Bind(Engine::TypeBuilder<PlatformConfiguration>& b);
};

class GameInfos : public Engine::DataAsset {
public:
    static constexpr const char* kResourceName = "VorplexSettings";

    std::string StudioName;
    std::string GameName;
    // 1: soft launch, 2: live, 3: killed; anything else has no name.
    int GameState = 0;
    // Application ids of the social SDK; the first one is used.
    std::vector<std::string> SocialAppIds;
    PlatformConfiguration IosConfiguration;
    PlatformConfiguration AndroidConfiguration;

    // The configuration of the build's platform (Android when the build settings are missing).
    const PlatformConfiguration& GetConfigurationForCurrentPlatform() const;
    // The first social application id, or empty when none is configured.
    std::string SocialAppId() const;

    static void Bind(Engine::TypeBuilder<GameInfos>& b);
};

// The SDK's tuning constants, the data asset "VorplexConstants"; a default record when it is absent.
class VorplexCustomConstants : public Engine::DataAsset {
public:
    static constexpr const char* kResourceName = "VorplexConstants";

    // Seconds from the end of a full-screen ad before the next interstitial may start.
    int InterstitialDelay = 30;
    // Height of the banner strip, in user-interface units.
    int BannerHeight = 168;

    static void Bind(Engine::TypeBuilder<VorplexCustomConstants>& b);
};

} // namespace Vorplex::Internal
