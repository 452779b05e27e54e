/*
 * Stands between the SDK and one ad adapter, passing calls on when there is an adapter and
 * answering them here when there is none. An interstitial must also pass a time check against a
 * timestamp that interstitials and rewarded videos both renew on completion. Those completions
 * capture this manager, so it must outlive an ad that is still running.
 */
#include "sdk/internal/AdvertisementManager.h"

#include "sdk/internal/VorplexInternal.h"

#include "platform/base/Log.h"
#include "platform/runtime/World.h"

#include <limits>

namespace Vorplex::Internal::Advertisement {

namespace {
// The spacing is a difference of two readings of the wall clock; UTC seconds give the same
// difference as local time without a jump when the clocks change for summer time.
double Now() {
    Engine::World* world = Engine::World::Current();
    return world ? world->GetClock().WallSecondsPrecise() : 0;
}
} // namespace

// This runs for the manager as well as for its adapter, since both derive from this base; each
// keeps the configuration found at its own construction.
AdvertisementBase::AdvertisementBase() : Configuration(VorplexInternal::ConfigurationObject()) {}

// Starting from the lowest double makes the elapsed time enormous, so the first interstitial
// passes any ordinary delay.
AdvertisementManager::AdvertisementManager(std::unique_ptr<AdvertisementBase> adapter)
    : _advertisement(std::move(adapter)), _lastInterstitialShowed(std::numeric_limits<double>::lowest()) {}

bool AdvertisementManager::IsSdkInitialized() const {
    return _advertisement && _advertisement->IsInitialized;
}

void AdvertisementManager::SayMissing(Path path) {
    // Polled every frame, the missing adapter would fill the log: each path says so once.
    const unsigned bit = 1u << static_cast<unsigned>(path);
    // Each Path owns the bit at its enum value: Banner is 5, so its bit is 32. A new Path needs a
    // value below the number of bits in an unsigned.
    if (_missingSaid & bit) return;
    _missingSaid |= bit;
    Engine::Debug::Log(path == Path::RewardedVideo || path == Path::TestSuite ? kNoConfigurationRewarded
                                                                              : kNoConfiguration);
}

void AdvertisementManager::MarkFullScreenEnded() {
    _lastInterstitialShowed = Now();
}

void AdvertisementManager::Initialize() {
    if (!_advertisement) {
        SayMissing(Path::Initialize);
        return;
    }
    _advertisement->Initialize();
}

bool AdvertisementManager::IsInterstitialAvailable() {
    if (!_advertisement) {
        SayMissing(Path::InterstitialAvailable);
        return false;
    }
    return _advertisement->IsInterstitialAvailable();
}

bool AdvertisementManager::IsRewardedVideoAvailable() {
    if (!_advertisement) {
        SayMissing(Path::RewardedAvailable);
        return false;
    }
    return _advertisement->IsRewardedVideoAvailable();
}

void AdvertisementManager::ShowInterstitial(std::function<void(bool)> onShown) {
    if (!_advertisement) {
        // The caller gets its answer at once, so code waiting for the completion isn't left
        // hanging.
        if (onShown) onShown(false);
        SayMissing(Path::Interstitial);
        return;
    }
    const double delay = VorplexInternal::ConfigurationConstants().InterstitialDelay;
    // With a delay of 30 and the last ad ended at 100, a request at 129 is refused and one at 130
    // goes to the adapter.
    if (Now() - _lastInterstitialShowed < delay) {
        if (onShown) onShown(false);
        return;
    }
    _advertisement->ShowInterstitial([this, onShown = std::move(onShown)](bool shown) {
        if (onShown) onShown(shown);
        // The time is taken after the caller's callback returns, so the spacing runs from that
        // moment.
        MarkFullScreenEnded();
    });
}

void AdvertisementManager::ShowRewardedVideo(std::function<void(bool)> onRewardedFinished) {
    if (!_advertisement) {
        if (onRewardedFinished) onRewardedFinished(false);
        SayMissing(Path::RewardedVideo);
        return;
    }
    _advertisement->ShowRewardedVideo([this, done = std::move(onRewardedFinished)](bool rewarded) {
        if (done) done(rewarded);
        MarkFullScreenEnded();
    });
}

void AdvertisementManager::ShowBanner(std::function<void()> onShown) {
    if (!_advertisement) {
        if (onShown) onShown();
        SayMissing(Path::Banner);
        return;
    }
    _advertisement->ShowBanner([onShown = std::move(onShown)] {
        // The event waits for the adapter's completion, so a banner that was merely requested is
        // not reported.
        VorplexInternal::Analytics().BannerLoaded("", "", "", "");
        if (onShown) onShown();
    });
}

void AdvertisementManager::HideBanner(std::function<void()> /*onHidden*/) {
    if (_advertisement) _advertisement->HideBanner(nullptr);
}

void AdvertisementManager::ShowTestSuite() {
    if (!_advertisement) {
        SayMissing(Path::TestSuite);
        return;
    }
    _advertisement->ShowTestSuite();
}

void AdvertisementManager::RefreshUserConsent(bool result) {
    // Without an adapter the choice is neither logged nor stored here.
    if (_advertisement) _advertisement->RefreshUserConsent(result);
}

} // namespace Vorplex::Internal::Advertisement
