/*
 * Relays ad requests to the SDK's internal advertisement object and keeps a background strip in
 * step with the banner. Awake makes the strip and leaves it hidden. Both ShowBanner overloads go
 * through RequestBanner, whose routine waits for the network; the shown callback then runs the
 * caller's callback and turns the strip on. HideBanner and the interstitial and rewarded calls go
 * straight to the internal object without waiting. Showing and hiding meet in SetBannerDisplayed,
 * which holds the flag and toggles the strip.
 */
#include "sdk/quarnsdk/AdvertisementManager.h"

#include "platform/reflection/Reflection.h"

#include "sdk/internal/VorplexInternal.h"

#include "platform/base/Log.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Vorplex::QuarnSDK::Advertisement {

using Internal::VorplexInternal;

void AdvertisementManager::Awake() {
    Engine::World& world = GetWorld();
    const Engine::ObjectTemplate* strip = world.Resources().LoadTemplate(kBannerTemplate);
    // Without the template both weak handles stay empty. Banners still work, because later uses of
    // the strip and its image test the handle first.
    if (!strip) {
        Engine::Debug::LogError(std::string("Advertisement: no template \"") + kBannerTemplate +
                                    "\"; the banner has no background strip",
                                this);
        return;
    }
    Engine::SceneObject* copy = world.Instantiate(*strip);
    world.KeepAcrossLoads(copy);
    bannerBackground_.Reset(copy);
    if (Engine::Image* image = copy->GetComponentInChildren<Engine::Image>(true)) {
        bannerBackgroundImage_.Reset(image);
        // The height is the SDK's; the width stays as the template lays it out.
        Engine::RectTransform& rect = Engine::RectTransform::Of(image->Owner());
        const float height = static_cast<float>(VorplexInternal::ConfigurationConstants().BannerHeight);
        const Engine::Vector2 size = rect.SizeDelta();
        // Adds the gap between the wanted and the laid-out height, since a size delta is relative
        // to the anchors' span and not a height in itself. With a delta of 20, a laid-out height
        // of 120 and a wanted 150, the new delta is 50.
        rect.SetSizeDelta({size.x, size.y + height - rect.Size().y});
    }
    copy->SetActive(false);
}

void AdvertisementManager::Initialize() {
    VorplexInternal::Advertisement().Initialize();
}

// Checks once a frame, and runs the action without waiting a frame if the network is already
// initialised. There is no timeout.
Engine::Routine AdvertisementManager::WaitUntilInitialized(std::function<void()> action) {
    while (!VorplexInternal::Advertisement().IsSdkInitialized())
        co_await Engine::NextFrame{};
    if (action) action();
}

void AdvertisementManager::RequestBanner(std::function<void()> onShown) {
    StartRoutine(WaitUntilInitialized([onShown = std::move(onShown)] {
                     VorplexInternal::Advertisement().ShowBanner(onShown);
                 }),
                 "WaitUntilInitialized");
}

void AdvertisementManager::ShowBanner(std::function<void()> onDone) {
    // The banner may come up long after this call, so the callback holds a weak handle and not
    // `this`. If the manager has gone by then, `onDone` still runs and the strip is left alone.
    Engine::Weak<AdvertisementManager> self(this);
    RequestBanner([self, onDone = std::move(onDone)] {
        if (onDone) onDone();
        if (AdvertisementManager* manager = self.Get()) manager->SetBannerDisplayed(true);
    });
}

void AdvertisementManager::ShowBanner(Engine::Color bannerColor, std::function<void()> onDone) {
    Engine::Weak<AdvertisementManager> self(this);
    RequestBanner([self, bannerColor, onDone = std::move(onDone)] {
        if (onDone) onDone();
        AdvertisementManager* manager = self.Get();
        if (!manager) return;
        if (Engine::Image* image = manager->bannerBackgroundImage_.Get()) image->color = bannerColor;
        manager->SetBannerDisplayed(true);
    });
}

void AdvertisementManager::HideBanner() {
    VorplexInternal::Advertisement().HideBanner(nullptr);
    SetBannerDisplayed(false);
}

void AdvertisementManager::ShowInterstitial(std::function<void(bool)> onDone) {
    VorplexInternal::Advertisement().ShowInterstitial(std::move(onDone));
}

void AdvertisementManager::ShowRewardedVideo(std::function<void(bool)> rewardedFinished) {
    VorplexInternal::Advertisement().ShowRewardedVideo(std::move(rewardedFinished));
}

bool AdvertisementManager::IsInterstitialAvailable() {
    return VorplexInternal::Advertisement().IsInterstitialAvailable();
}

bool AdvertisementManager::IsRewardedVideoAvailable() {
    return VorplexInternal::Advertisement().IsRewardedVideoAvailable();
}

void AdvertisementManager::ShowTestSuite() {
    VorplexInternal::Advertisement().ShowTestSuite();
}

void AdvertisementManager::SetBannerDisplayed(bool displayed) {
    // The flag starts false and Awake hides the strip, so the two agree from the start and an
    // unchanged value needs no work.
    if (_bannerDisplayed == displayed) return;
    _bannerDisplayed = displayed;
    if (Engine::SceneObject* strip = bannerBackground_.Get()) strip->SetActive(displayed);
}

void AdvertisementManager::Bind(Engine::TypeBuilder<AdvertisementManager>& b) {
    b.Field("_bannerDisplayed", &AdvertisementManager::_bannerDisplayed);
}

} // namespace Vorplex::QuarnSDK::Advertisement
