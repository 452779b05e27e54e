#pragma once
// The SDK facade's advertisement manager (VorplexSDK::Advertisement()), the ads controller's only way
// to the ad network. Banner requests wait until the network is ready; the banner strip (a copy of
// the template "BannerBackground", kept across scene loads) is shown while a banner counts as shown.
#include "platform/runtime/Component.h"
#include "platform/base/Math.h"
#include "platform/base/Object.h"
#include "platform/reflection/Binding.h"
#include "platform/time/Routine.h"

#include <functional>

namespace Engine {
class Image;
class SceneObject;
} // namespace Engine

namespace Vorplex::QuarnSDK::Advertisement {

class AdvertisementManager : public Engine::Component {
public:
    static constexpr const char* kBannerTemplate = "BannerBackground";

    // Starts the ad network (once, from VorplexSDK).
    void Initialize();
    // Asks for the banner once the network is ready; `onDone` runs when it is up.
    void ShowBanner(std::function<void()> onDone);
    // The same, and colours the banner strip.
    void ShowBanner(Engine::Color bannerColor, std::function<void()> onDone);
    // Hides the banner and its strip at once.
    void HideBanner();
    void ShowInterstitial(std::function<void(bool)> onDone);
    void ShowRewardedVideo(std::function<void(bool)> rewardedFinished);
    bool IsInterstitialAvailable();
    bool IsRewardedVideoAvailable();
    void ShowTestSuite();

    bool BannerDisplayed() const { return _bannerDisplayed; }
    // A change shows or hides the strip; the same value does nothing.
    void SetBannerDisplayed(bool displayed);

    Engine::SceneObject* BannerBackground() const { return bannerBackground_.Get(); }
    Engine::Image* BannerBackroundImage() const { return bannerBackgroundImage_.Get(); }

    static void Bind(Engine::TypeBuilder<AdvertisementManager>& b);

protected:
    void Awake() override;

private:
    Engine::Routine WaitUntilInitialized(std::function<void()> action);
    void RequestBanner(std::function<void()> onShown);

    bool _bannerDisplayed = false;
    Engine::Weak<Engine::SceneObject> bannerBackground_;
    Engine::Weak<Engine::Image> bannerBackgroundImage_;
};

} // namespace Vorplex::QuarnSDK::Advertisement
