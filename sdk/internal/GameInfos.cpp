/*
 * Picks the settings that apply to the running build and binds the configuration types' members to
 * field names for reflection. A new member needs its own Field entry in the matching Bind to be
 * included.
 */
#include "sdk/internal/GameInfos.h"

#include "platform/reflection/Reflection.h"

#include "toolkit/core/build/BuildSetting.h"

namespace Vorplex::Internal {

// Returns a reference into this asset, so it must not be kept longer than the asset. Any platform
// other than iOs gets the Android record too.
const PlatformConfiguration& GameInfos::GetConfigurationForCurrentPlatform() const {
    const VorplexTools::BuildSetting* build = VorplexTools::BuildSetting::Instance();
    if (build && build->Platform() == VorplexTools::Platforms::iOs) return IosConfiguration;
    return AndroidConfiguration;
}

std::string GameInfos::SocialAppId() const {
    return SocialAppIds.empty() ? std::string() : SocialAppIds.front();
}

void PlatformConfiguration::Bind(Engine::TypeBuilder<PlatformConfiguration>& b) {
    b.Field("AnalyticsGameKey", &PlatformConfiguration::AnalyticsGameKey)
        .Field("AnalyticsSecretKey", &PlatformConfiguration::AnalyticsSecretKey)
        .Field("AttributionAppKey", &PlatformConfiguration::AttributionAppKey)
        .Field("AttributionAppId", &PlatformConfiguration::AttributionAppId);
}

void GameInfos::Bind(Engine::TypeBuilder<GameInfos>& b) {
    b.Field("StudioName", &GameInfos::StudioName)
        .Field("GameName", &GameInfos::GameName)
        .Field("GameState", &GameInfos::GameState)
        .Field("SocialAppIds", &GameInfos::SocialAppIds)
        .Field("IosConfiguration", &GameInfos::IosConfiguration)
        .Field("AndroidConfiguration", &GameInfos::AndroidConfiguration);
}

// The in-class defaults, 30 and 168, also serve without an asset, when VorplexInternal hands out
// its own default record.
void VorplexCustomConstants::Bind(Engine::TypeBuilder<VorplexCustomConstants>& b) {
    b.Field("InterstitialDelay", &VorplexCustomConstants::InterstitialDelay)
        .Field("BannerHeight", &VorplexCustomConstants::BannerHeight);
}

} // namespace Vorplex::Internal
