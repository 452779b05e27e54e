/*
 * Checks the SDK's bootstrap and its ad bridge, both directly through VorplexInternal and through
 * the VorplexSDK facade that adds the banner strip. Each test builds its own SdkWorld and
 * bootstraps it before making requests; the settings passed in decide whether there is a network
 * and how long it takes to start, load and show. Time moves only when a test steps the world, so
 * an answer heard before the next step was given inside the call itself.
 */
#include "tests/sdk/SdkWorld.h"
#include "tests/support/TempAssets.h"
#include "tests/support/CapturedLog.h"

#include "platform/prefs/KeptKeys.h"
#include "sdk/internal/VorplexInternal.h"
#include "sdk/quarnsdk/VorplexSDK.h"

#include "platform/runtime/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Engine;
using namespace Engine::Testing;
using Vorplex::Internal::VorplexInternal;
using Vorplex::QuarnSDK::VorplexSDK;
using Vorplex::TestAds::TestAdSettings;

namespace {
constexpr const char* kNotPresent = "Advertisement configuration not present";
// Differs from the line above by a single word. The rewarded video and the test suite write this
// one, and the comparisons below are exact.
constexpr const char* kNoPresent = "Advertisement configuration no present";
} // namespace

TEST(SdkBridge, WithoutAnAdapterEveryPathAnswersAtOnceAndWritesItsLine) {
    SdkWorld sdk;
    {
        // The capture has to be in place before Bootstrap, because the line is written during it
        // and not repeated later.
        CapturedLog started;
        sdk.Bootstrap();
        EXPECT_TRUE(std::any_of(started.messages.begin(), started.messages.end(),
                                [](const auto& m) { return m.text == kNotPresent; }))
            << "the bootstrap's initialize says it";
    }
    auto& internal = VorplexInternal::Advertisement();
    EXPECT_FALSE(internal.IsSdkInitialized());

    // Each case wraps its call in a function so that the same path can be run twice, once for its
    // line and once for its silence.
    struct Case {
        const char* name;
        std::function<std::string()> call; // what the caller heard
        std::string heard;
        const char* line;
    };
    const std::vector<Case> cases = {
        {"interstitial availability", [&] { return internal.IsInterstitialAvailable() ? "yes" : "no"; }, "no",
         kNotPresent},
        {"rewarded availability", [&] { return internal.IsRewardedVideoAvailable() ? "yes" : "no"; }, "no",
         kNotPresent},
        {"interstitial",
         [&] {
             // Starting from "nothing" tells a callback that never ran from one that answered
             // false.
             std::string heard = "nothing";
             internal.ShowInterstitial([&](bool shown) { heard = shown ? "true" : "false"; });
             return heard;
         },
         "false", kNotPresent},
        {"rewarded video",
         [&] {
             std::string heard = "nothing";
             internal.ShowRewardedVideo([&](bool rewarded) { heard = rewarded ? "true" : "false"; });
             return heard;
         },
         "false", kNoPresent},
        {"banner",
         [&] {
             // The bridge runs the banner's action even though no banner can appear; "shown" here
             // means only that the action was called.
             std::string heard = "nothing";
             internal.ShowBanner([&] { heard = "shown"; });
             return heard;
         },
         "shown", kNotPresent},
        {"test suite",
         [&] {
             internal.ShowTestSuite();
             return std::string("nothing");
         },
         "nothing", kNoPresent},
    };
    for (const Case& c : cases) {
        CapturedLog log;
        EXPECT_EQ(c.call(), c.heard) << c.name;
        // Several paths share the same text, and the bootstrap has already written it, yet each
        // still writes its own line: the memory of having spoken is kept per path.
        ASSERT_EQ(log.messages.size(), 1u) << c.name;
        EXPECT_EQ(log.messages[0].text, c.line) << c.name;
    }
    // Polled every frame, each path says it once only.
    for (const Case& c : cases) {
        CapturedLog again;
        EXPECT_EQ(c.call(), c.heard) << c.name << ", again";
        EXPECT_TRUE(again.messages.empty()) << c.name << " said it twice";
    }
    CapturedLog quiet;
    internal.Initialize(); // said once, at the bootstrap
    // The action fails the test if it is ever run, unlike the one given to ShowBanner.
    internal.HideBanner([] { FAIL() << "the hide action is never passed on"; });
    internal.RefreshUserConsent(true);
    EXPECT_TRUE(quiet.messages.empty());
}

TEST(SdkBridge, WithoutAnAdapterTheFacadesBannerWaitsForeverAndItsStripStaysHidden) {
    SdkWorld sdk;
    sdk.Bootstrap();
    auto* ads = VorplexSDK::Advertisement();
    ASSERT_NE(ads, nullptr);
    ASSERT_NE(ads->BannerBackground(), nullptr);
    bool done = false;
    // The facade holds the request until there is a network, so its action stays unanswered where
    // the bridge would have run it at once.
    ads->ShowBanner([&] { done = true; });
    sdk.tw.Advance(10);
    EXPECT_FALSE(done);
    EXPECT_FALSE(ads->BannerDisplayed());
    EXPECT_FALSE(ads->BannerBackground()->ActiveSelf());
}

// Both kinds of ad are tried in a fresh world, since either one starts the delay but only
// interstitials are tested against it.
TEST(SdkBridge, AFullScreenAdHoldsTheNextInterstitialBackForTheSdkDelayFromItsEnd) {
    for (const std::string first : {"interstitial", "rewarded"}) {
        SCOPED_TRACE(first);
        TestAdSettings net;
        net.initSeconds = 0;
        net.loadSeconds = 1;
        net.showSeconds = 3;
        SdkWorld sdk({.ads = net, .frameTime = 0.25f});
        sdk.Bootstrap();
        auto& internal = VorplexInternal::Advertisement();
        // 1.5 s cover the 1 s load of both kinds.
        sdk.tw.Advance(1.5);
        ASSERT_TRUE(internal.IsInterstitialAvailable());
        ASSERT_TRUE(internal.IsRewardedVideoAvailable());

        int answers = 0;
        if (first == "interstitial")
            internal.ShowInterstitial([&](bool shown) { answers += shown; });
        else
            internal.ShowRewardedVideo([&](bool rewarded) { answers += rewarded; });
        sdk.tw.Advance(3);
        ASSERT_EQ(answers, 1) << "the ad ended after its three seconds";
        const double ended = sdk.tw->GetClock().WallSecondsPrecise();
        // Despite its name, this time is also set by a rewarded video, and it marks the end of the
        // ad, not its start.
        EXPECT_DOUBLE_EQ(internal.LastInterstitialShowed(), ended);
        auto* network = dynamic_cast<Vorplex::TestAds::TestAdvertisement*>(internal.Adapter())->Network();
        const int shown = network->ShownCount();

        sdk.tw.Advance(20);
        // With an ad ready, the refusal that follows can only come from the delay.
        ASSERT_TRUE(internal.IsInterstitialAvailable());
        bool heard = false, answer = true;
        internal.ShowInterstitial([&](bool s) { heard = true, answer = s; });
        EXPECT_TRUE(heard) << "20 s after the end: refused at once";
        EXPECT_FALSE(answer);
        EXPECT_EQ(network->ShownCount(), shown);

        // 20 + 11 = 31 s since the end, just past the 30 s delay.
        sdk.tw.Advance(11);
        internal.ShowInterstitial([](bool) {});
        EXPECT_EQ(network->ShownCount(), shown + 1) << "31 s after the end it reaches the network";
    }
}

TEST(SdkBridge, BannerRequestsMadeBeforeTheNetworkIsReadyAreAllServedWhenItIs) {
    TestAdSettings net;
    // The network needs 1 s to start: at 0.9 s both requests are still waiting, and at 0.9 + 0.2 =
    // 1.1 s both have been served.
    net.initSeconds = 1;
    SdkWorld sdk({.ads = net});
    sdk.Bootstrap();
    auto* ads = VorplexSDK::Advertisement();
    int done = 0;
    ads->ShowBanner([&] { ++done; });
    ads->ShowBanner(Color(1, 0, 0, 1), [&] { ++done; });
    sdk.tw.Advance(0.9);
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(ads->BannerBackground()->ActiveSelf());

    sdk.tw.Advance(0.2);
    EXPECT_EQ(done, 2);
    EXPECT_TRUE(ads->BannerDisplayed());
    EXPECT_TRUE(ads->BannerBackground()->ActiveSelf());
    // The requests are served in order, so the colour given with the second one is what remains on
    // the strip.
    EXPECT_EQ(ads->BannerBackroundImage()->color, Color(1, 0, 0, 1));
    EXPECT_EQ(sdk.Sent(),
              (std::vector<std::string>{"FirstAppLaunch", "AppLaunch=1", "ad:show:banner", "ad:show:banner"}))
        << "each request reached the network once and its banner was reported";
    std::size_t watched = 0;
    for (const auto& e : sdk.attribution->Events())
        watched += e.type == "banner_watched";
    EXPECT_EQ(watched, 2u);
}

TEST(SdkBridge, TheBannerStripHasTheSdkHeightAndHidingAHiddenOneChangesNothing) {
    TestAdSettings net;
    net.initSeconds = 0;
    SdkWorld sdk({.ads = net});
    sdk.Bootstrap();
    auto* ads = VorplexSDK::Advertisement();
    Image* image = ads->BannerBackroundImage();
    ASSERT_NE(image, nullptr);
    // The strip is raised by hand only to measure its image, then lowered again so that the first
    // HideBanner meets a hidden one.
    ads->BannerBackground()->SetActive(true);
    EXPECT_FLOAT_EQ(RectTransform::Of(image->Owner()).Size().y,
                    static_cast<float>(VorplexInternal::ConfigurationConstants().BannerHeight));
    ads->BannerBackground()->SetActive(false);

    ads->HideBanner();
    EXPECT_FALSE(ads->BannerDisplayed());
    EXPECT_FALSE(ads->BannerBackground()->ActiveSelf());
    // A request without an action is accepted, and the strip still comes up.
    ads->ShowBanner(nullptr);
    sdk.tw.Step(2);
    ASSERT_TRUE(ads->BannerBackground()->ActiveSelf());
    ads->HideBanner();
    EXPECT_FALSE(ads->BannerBackground()->ActiveSelf());
    EXPECT_FALSE(ads->BannerDisplayed());
}

TEST(SdkBridge, TheBootstrapRunsOnceAndMissingConstantsTakeTheirDefaults) {
    // The assets come from a temporary folder without the SDK's configuration or strip template,
    // so the defaults must stand in.
    TempAssets assets;
    SdkWorld sdk({.assets = assets.Root()});
    sdk.Bootstrap();
    VorplexSDK* first = VorplexSDK::Instance();
    sdk.Bootstrap();
    EXPECT_EQ(VorplexSDK::Instance(), first);
    // A second bootstrap that created its objects again would raise this count above two.
    EXPECT_EQ(sdk.tw->PersistentScene().GetRootObjects().size(), 2u) << "attribution and SDK objects";
    // The configuration object may be null while ConfigurationConstants() still answers with its
    // defaults, 30 and 168.
    EXPECT_EQ(VorplexInternal::ConfigurationObject(), nullptr);
    EXPECT_EQ(VorplexInternal::ConfigurationConstants().InterstitialDelay, 30);
    EXPECT_EQ(VorplexInternal::ConfigurationConstants().BannerHeight, 168);
    EXPECT_EQ(VorplexSDK::Advertisement()->BannerBackground(), nullptr) << "no template, no strip";
}

// A save store that clears itself keeps what the SDK wrote about the installation, which it learns
// from the world rather than from the SDK.
TEST(SdkBridge, TheBootstrapRegistersTheInstallationKeysWithTheWorldOnce) {
    SdkWorld sdk;
    EXPECT_TRUE(Engine::KeptKeys::Of(sdk.tw.world()).empty());
    sdk.Bootstrap();
    // Bootstrapping twice must not list the keys twice, which the exact comparison below would
    // catch.
    sdk.Bootstrap();
    EXPECT_EQ(Engine::KeptKeys::Of(sdk.tw.world()),
              (std::vector<std::string>{"AppInstalledEventFired", "FirstLaunch", "SessionCount"}));
    // A registered key is of use only if something is stored under it, so each is looked up in the
    // preferences as well.
    for (const std::string& key : Engine::KeptKeys::Of(sdk.tw.world()))
        EXPECT_TRUE(sdk.prefs->HasKey(key)) << key << " is written by the bootstrap";
}
