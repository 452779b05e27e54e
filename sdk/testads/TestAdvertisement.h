#pragma once
// A local ad network for tests and `placer --test-ads`: ready shortly after Initialize, it loads an
// interstitial and a rewarded video in a few seconds, shows each as a full-screen placeholder for a
// few seconds and then completes it, and shows a banner strip along the bottom of the screen. It
// never reaches outside the program; it lets every shown-ad path of the ads controller run.
#include "sdk/internal/AdvertisementBase.h"

#include "platform/runtime/Component.h"
#include "platform/base/Object.h"
#include "platform/reflection/Binding.h"

#include <functional>
#include <string>

namespace Engine {
class SceneObject;
class Text;
} // namespace Engine

namespace Vorplex::TestAds {

// Unscaled seconds.
struct TestAdSettings {
    double initSeconds = 0.5; // from Initialize until the network is ready
    double loadSeconds = 2;   // to load an interstitial or a rewarded video (again after each show)
    double showSeconds = 3;   // a full-screen ad stays on screen this long
    bool rewardEarned = true; // what a rewarded video answers when it ends
};

// The network's scene side: the persistent object that keeps its clocks and draws its placeholders.
class TestAdNetwork : public Engine::Component {
public:
    static constexpr const char* kObjectName = "TestAdNetwork";

    TestAdSettings settings;
    // Called once, on the frame the network becomes ready.
    std::function<void()> onReady;

    bool IsReady() const { return ready_; }
    bool IsInterstitialLoaded() const;
    bool IsRewardedLoaded() const;
    bool IsShowing() const { return static_cast<bool>(onEnded_); }
    bool IsBannerShown() const;
    // The placeholder on screen: "interstitial", "rewarded", or empty.
    const std::string& ShowingKind() const { return showingKind_; }
    int ShownCount() const { return shownCount_; }
    bool Consent() const { return consent_; }

    void Begin(const TestAdSettings& s);
    // Shows the full-screen placeholder of `kind`; `onEnded` runs when it goes (false: nothing loaded).
    void Show(const std::string& kind, std::function<void()> onEnded);
    void ShowBanner(int height);
    void HideBanner();
    void SetConsent(bool consent) { consent_ = consent; }

    void Update() override;

    static void Bind(Engine::TypeBuilder<TestAdNetwork>& b);

private:
    Engine::SceneObject* MakeCanvas(const std::string& name, int sortingOrder);
    double Now() const;

    bool ready_ = false;
    double readyAt_ = 0, interstitialAt_ = 0, rewardedAt_ = 0, endsAt_ = 0;
    std::string showingKind_;
    std::function<void()> onEnded_;
    int shownCount_ = 0;
    bool consent_ = false;
    Engine::Weak<Engine::SceneObject> fullScreen_, banner_;
    Engine::Weak<Engine::Text> fullScreenLabel_;
};

class TestAdvertisement : public Internal::Advertisement::AdvertisementBase {
public:
    explicit TestAdvertisement(TestAdSettings settings = {}) : settings_(settings) {}
    ~TestAdvertisement() override;

    // Makes every later SDK registry use a test network with these settings.
    static void Install(TestAdSettings settings = {});

    TestAdNetwork* Network() const { return network_.Get(); }

    void Initialize() override;
    bool IsInterstitialAvailable() override;
    void ShowInterstitial(std::function<void(bool)> onShown) override;
    bool IsRewardedVideoAvailable() override;
    void ShowRewardedVideo(std::function<void(bool)> onRewardedFinished) override;
    void ShowBanner(std::function<void()> onShown) override;
    void HideBanner(std::function<void()> onHidden) override;
    void ShowTestSuite() override;
    void RefreshUserConsent(bool result) override;

private:
    TestAdSettings settings_;
    Engine::Weak<TestAdNetwork> network_;
};

} // namespace Vorplex::TestAds
