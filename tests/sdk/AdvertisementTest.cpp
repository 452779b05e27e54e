/*
 * Drives the ads controller through AdsFixture, a quarter of a second per frame, and checks what
 * reaches the test network, the caller's callback, the loading overlay and the analytics events.
 * Most tests change settings first, call Initialize, advance until the network has loaded, then
 * make a request and follow it to its end. The fixture's network loads in 1 s and shows an ad for
 * 3 s, while the spacing and the auto-ads wait are both 30 s, so the advances land just before or
 * just after those sums. Estimations() clears the events it reads, so each call covers only the
 * time since the previous one.
 */
#include "tests/sdk/AdsFixture.h"
#include "tests/support/CapturedLog.h"

#include "sdk/ads/Advertisement.h"
#include "sdk/ads/LoadingAdsBackground.h"

#include "platform/analytics/RemoteConfigService.h"
#include "platform/runtime/SceneObject.h"
#include "toolkit/remote/EasyRemoteConfig.h"
#include "toolkit/core/singletons/SingletonAsset.h"
#include "toolkit/core/build/BuildSetting.h"
#include "toolkit/menus/SafeArea.h"

#include <gtest/gtest.h>

#include <map>

using namespace Engine;
using namespace Engine::Testing;
using Vorplex::TestAds::TestAdSettings;
using VorplexTools::BuildSetting;
using VorplexTools::BuildTypes;
using VorplexTools::QuarnManager::Advertisement;
using VorplexTools::QuarnManager::Advertisements::LoadingAdsBackground;

TEST(Advertisement, WithoutAnAdapterNothingIsShownAndEachPathAnswersAtOnce) {
    AdsFixture f(std::nullopt, BuildTypes::Development);
    EXPECT_TRUE(f.ads->debugEnableLog) << "a development build logs";
    f.ads->showBannerAtStart = false;
    f.ads->Initialize();
    {
        // The capture lasts for this block only, so the count covers a single frame.
        CapturedLog log;
        f.sdk.tw.Step();
        std::size_t notPresent = 0;
        for (const auto& m : log.messages)
            notPresent += m.text == "Advertisement configuration not present";
        // One line comes from the interstitial poll and one from the rewarded poll; each remembers
        // for itself that it has spoken.
        EXPECT_EQ(notPresent, 2u) << "both availability polls of one frame say so";
    }
    {
        CapturedLog log;
        // 5 s are 20 further frames of polling, none of which may repeat the line.
        f.sdk.tw.Advance(5);
        for (const auto& m : log.messages)
            EXPECT_NE(m.text, "Advertisement configuration not present") << "said again in a later frame";
    }
    // answer starts as true, so finding it false later proves that the callback delivered the
    // refusal.
    bool interstitial = false, answer = true, rewarded = false;
    f.ads->ShowInterstitial(true, "Shop", [&] { interstitial = true; });
    f.ads->ShowRewardedVideo("Shop", [&](bool r) { rewarded = true, answer = r; });
    EXPECT_TRUE(interstitial);
    EXPECT_TRUE(rewarded);
    EXPECT_FALSE(answer);
    EXPECT_TRUE(f.Estimations().empty()) << "refusals send no event";

    int shownEvents = 0;
    const auto counting = f.ads->OnBannerDisplayed.Add([&] { ++shownEvents; });
    f.ads->ShowBanner(false);
    f.sdk.tw.Advance(2);
    f.ads->ShowBanner(false);
    // The long wait leaves room for a late repeat of the request, which would appear below as a
    // second Banner:Show.
    f.sdk.tw.Advance(40);
    EXPECT_FALSE(Vorplex::QuarnSDK::VorplexSDK::Advertisement()->BannerDisplayed())
        << "the bridge never gets a network to show it";
    EXPECT_FALSE(f.ads->IsBannerDisplayed()) << "so no banner is published";
    EXPECT_EQ(shownEvents, 0);
    EXPECT_EQ(VorplexTools::Menus::SafeArea::AdsHeight(), 0) << "and no strip is kept clear for it";
    EXPECT_EQ(f.Estimations(), (std::vector<std::string>{"Banner:Show"}))
        << "a request waiting for the network is not sent again";
}

TEST(Advertisement, AnInterstitialNeedsTheSpacingAfterInitializeAndAfterTheLastAdsEnd) {
    AdsFixture f;
    f.ads->showBannerAtStart = false;
    f.ads->Initialize();
    // 10 s are well past the 1 s load, so an ad is ready and only the spacing can refuse the
    // request.
    f.sdk.tw.Advance(10);
    ASSERT_TRUE(f.ads->IsInterstitialAvailable());
    int calls = 0;
    f.ads->ShowInterstitial("Shop", [&] { ++calls; });
    EXPECT_EQ(calls, 1) << "10 s after Initialize: refused, the callback runs at once";
    EXPECT_EQ(f.Network()->ShownCount(), 0);

    // 10 + 21 = 31 s since Initialize, just past the 30 s spacing.
    f.sdk.tw.Advance(21);
    f.ads->ShowInterstitial("Shop", [&] { ++calls; });
    EXPECT_EQ(f.Network()->ShownCount(), 1) << "31 s after: shown";
    EXPECT_TRUE(f.background->Owner().ActiveSelf());
    EXPECT_EQ(calls, 1);
    // The 3 s show ends here, and only then does the caller hear back and the overlay come down.
    f.sdk.tw.Advance(3);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(f.background->Owner().ActiveSelf());
    EXPECT_EQ(f.Estimations(),
              (std::vector<std::string>{"Interstitial:Show", "Interstitial:Placement:Shop:Show",
                                        "Interstitial:Completed", "Interstitial:Placement:Shop:Completed"}));

    // The 3 s show plus 29 s make 32 s since the ad started, so a spacing measured from the start
    // would let this request through.
    f.sdk.tw.Advance(29);
    f.ads->ShowInterstitial("Shop", [&] { ++calls; });
    EXPECT_EQ(f.Network()->ShownCount(), 1) << "29 s after the end (32 s after the start): refused";
    EXPECT_EQ(calls, 3);
    // Past the SDK's own 30 s, but not the controller's when it asks for a minute.
    f.ads->Settings().showAdsEvery = 60;
    // 29 + 2 = 31 s since the end, which is enough for 30 but not for the 60 just set.
    f.sdk.tw.Advance(2);
    f.ads->ShowInterstitial("Shop", [&] { ++calls; });
    EXPECT_EQ(f.Network()->ShownCount(), 1);
    // Forcing skips only the controller's 60 s. The bridge still applies its own 30 s, which have
    // passed by now.
    f.ads->ShowInterstitial(true, "Forced", [&] { ++calls; });
    EXPECT_EQ(f.Network()->ShownCount(), 2) << "a forced one ignores the controller's spacing";
}

TEST(Advertisement, AForcedInterstitialStillNeedsAnAdAndNoDebugSwitch) {
    AdsFixture f;
    f.ads->showBannerAtStart = false;
    f.ads->Initialize();
    int calls = 0;
    // No frame has run since Initialize, so the network has had no time to load; forcing does not
    // replace a missing ad.
    f.ads->ShowInterstitial(true, "Early", [&] { ++calls; });
    EXPECT_EQ(calls, 1) << "nothing loaded yet";
    // The 2 s cover the load, which leaves the debug switch as the reason for the second refusal.
    f.sdk.tw.Advance(2);
    f.ads->debugNoAds = true;
    f.ads->ShowInterstitial(true, "NoAds", [&] { ++calls; });
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(f.Network()->ShownCount(), 0);
}

TEST(Advertisement, AUaBuildShowsNoAdAndGrantsEveryRewardAtOnce) {
    // The build type goes in through the fixture because it has to be set up before the controller
    // is created; the switches are already checked before Initialize.
    AdsFixture f(FastNetwork(), BuildTypes::UA);
    EXPECT_TRUE(f.ads->DebugNoAds());
    EXPECT_FALSE(f.ads->debugEnableLog);
    f.ads->Initialize();
    f.ads->SetAutoAds(true, "Auto");
    // 70 s would hold two auto-ads waits of 30 s and the start banner's delay of about 5 s, so
    // either kind of ad would have had time to appear.
    f.sdk.tw.Advance(70);
    EXPECT_FALSE(f.ads->IsBannerDisplayed());
    EXPECT_EQ(f.Network()->ShownCount(), 0) << "no auto ad either";
    bool answer = false;
    // The reward is granted without an ad: the answer is true while the network's count stays at
    // 0.
    f.ads->ShowRewardedVideo("Chest", [&](bool r) { answer = r; });
    EXPECT_TRUE(answer);
    EXPECT_EQ(f.Network()->ShownCount(), 0);
    EXPECT_TRUE(f.Estimations().empty());
}

TEST(Advertisement, AutoAdsWaitForInactivityAndOnlyOneRunsAtATime) {
    AdsFixture f;
    f.ads->showBannerAtStart = false;
    f.ads->Initialize();
    // The second argument is the placement, which comes back in the Interstitial:Placement:Auto
    // events below.
    f.ads->SetAutoAds(true, "Auto");
    EXPECT_EQ(f.sdk.tw->GetScreen().sleepTimeout, -1) << "armed auto ads keep the screen awake";
    f.sdk.tw.Advance(20);
    f.sdk.tw.Tap({270, 600});
    // 49 s after arming but only 29 s after the tap, so an ad here would mean the touch had not
    // been counted.
    f.sdk.tw.Advance(29);
    EXPECT_EQ(f.Network()->ShownCount(), 0) << "the touch restarted the 30 s";
    // 30.5 s after the tap, the wait has run out.
    f.sdk.tw.Advance(1.5);
    EXPECT_EQ(f.Network()->ShownCount(), 1);
    EXPECT_TRUE(f.ads->autoAds.displayed);
    EXPECT_EQ(f.Network()->ShowingKind(), "interstitial");
    f.sdk.tw.Advance(3);
    EXPECT_FALSE(f.ads->autoAds.displayed);
    EXPECT_EQ(f.Estimations(),
              (std::vector<std::string>{"Interstitial:Show", "Interstitial:Placement:Auto:Show",
                                        "Interstitial:Completed", "Interstitial:Placement:Auto:Completed"}));
    // Roughly 32 s after the auto ad started but less than 30 s after it ended, so a wait counted
    // from the start would already have shown the second ad.
    f.sdk.tw.Advance(29);
    EXPECT_EQ(f.Network()->ShownCount(), 1) << "the wait restarts when the auto ad ends";
    f.sdk.tw.Advance(2);
    EXPECT_EQ(f.Network()->ShownCount(), 2);

    // Disarming has to move the timeout away from -1 again, or the screen would stay awake with
    // auto ads off.
    f.ads->SetAutoAds(false, "Auto");
    EXPECT_EQ(f.sdk.tw->GetScreen().sleepTimeout, -2);
}

TEST(Advertisement, TheBannerComesAfterItsDelayAndTheLoopBringsItBackAfterAHide) {
    AdsFixture f;
    f.ads->Initialize();
    // Nobody asks for this banner: showBannerAtStart is left alone, and the controller requests it
    // between 4.75 s and 5.25 s after Initialize.
    f.sdk.tw.Advance(4.75);
    EXPECT_FALSE(f.ads->IsBannerDisplayed());
    f.sdk.tw.Advance(0.5);
    EXPECT_TRUE(f.ads->IsBannerDisplayed());
    EXPECT_TRUE(f.Network()->IsBannerShown());
    EXPECT_EQ(VorplexTools::Menus::SafeArea::AdsHeight(), 168);

    // The hide is checked one frame later, when the published state, the reserved strip and the
    // network must all agree.
    f.ads->HideBanner();
    f.sdk.tw.Step();
    EXPECT_FALSE(f.ads->IsBannerDisplayed());
    EXPECT_EQ(VorplexTools::Menus::SafeArea::AdsHeight(), 0);
    EXPECT_FALSE(f.Network()->IsBannerShown());
    f.sdk.tw.Advance(15);
    EXPECT_TRUE(f.ads->IsBannerDisplayed()) << "back within one retry period";
    EXPECT_EQ(f.Estimations(), (std::vector<std::string>{"Banner:Show", "Banner:Hide", "Banner:Show"}));

    // The argument forces the request. Estimations() was emptied just above, so any event found
    // now would come from this call.
    f.ads->ShowBanner(true);
    EXPECT_TRUE(f.Estimations().empty()) << "a forced request sends no event";
}

TEST(Advertisement, TheRetryMaximumCountsReRequestsAfterEachOne) {
    // The total is the maximum plus two: the first request, then re-requests that are counted only
    // after they are made. With 2 the counts 1, 2 and 3 are reached and 3 ends the loop, giving 1
    // + 3 = 4 requests; with 0 the first re-request still goes out, giving 2.
    for (const auto& [max, requests] : std::vector<std::pair<float, int>>{{2, 4}, {0, 2}}) {
        AdsFixture f;
        f.ads->showBannerRetryMax = max;
        // Hide each banner as soon as it is published, so that every request shows it again.
        f.ads->OnBannerDisplayed.Add([&] { f.ads->HideBanner(); });
        f.ads->Initialize();
        // A hidden banner returns within 15 s, so 200 s would fit far more than four requests and
        // only the maximum can hold the count down.
        f.sdk.tw.Advance(200);
        int shows = 0;
        for (const auto& id : f.Estimations())
            shows += id == "Banner:Show";
        EXPECT_EQ(shows, requests) << "showBannerRetryMax " << max;
    }
}

TEST(Advertisement, ARewardedVideoAnswersItsCallerOnceAndClosingTheOverlayAnswersFalseAtOnce) {
    AdsFixture f;
    f.ads->showBannerAtStart = false;
    f.ads->Initialize();
    f.sdk.tw.Advance(2);
    std::vector<bool> answers;
    f.ads->ShowRewardedVideo("Chest", [&](bool r) { answers.push_back(r); });
    f.sdk.tw.Advance(3);
    EXPECT_EQ(answers, std::vector<bool>{true});

    // The 2 s let the next ad load. They are far below 30 s, yet the rewarded video is shown, so
    // the interstitial spacing does not hold it back.
    f.sdk.tw.Advance(2);
    f.ads->ShowRewardedVideo("Chest", [&](bool r) { answers.push_back(r); });
    ASSERT_TRUE(f.background->Owner().ActiveSelf());
    const std::int64_t before = f.ads->pacing.lastAdsAt;
    // The overlay is closed while the network's ad is still running, so the caller hears false at
    // once instead of at the end.
    f.background->ButtonClose();
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
    EXPECT_FALSE(f.background->Owner().ActiveSelf());
    f.sdk.tw.Advance(3);
    EXPECT_EQ(answers, (std::vector<bool>{true, false})) << "the later finish no longer reaches the caller";
    EXPECT_GT(f.ads->pacing.lastAdsAt, before) << "but it still restarts the spacing";
    // Both videos are reported as completed, although the second caller was told false: the events
    // follow the network's result, not the answer given.
    const auto events = f.Estimations();
    EXPECT_EQ(std::count(events.begin(), events.end(), "Rewarded:Completed"), 2);
}

TEST(Advertisement, TheOverlayNeverStaysUpOnceARequestHasCompleted) {
    // A network that refuses inside the hand-over: the completion runs before the request returns.
    TestAdSettings network = FastNetwork();
    AdsFixture f(network);
    f.ads->showBannerAtStart = false;
    f.ads->Initialize();
    f.sdk.tw.Advance(2);
    // Asking the bridge directly leaves the controller's overlay out of it and starts only the
    // delay that the bridge keeps.
    Vorplex::Internal::VorplexInternal::Advertisement().ShowInterstitial(
        [](bool) {}); // bridge spacing starts
    f.sdk.tw.Advance(3.5);
    int calls = 0;
    // Forced, so the controller's own spacing cannot be what refuses it. The completion runs
    // inside this call, and an overlay raised after it would have nothing left to take it down.
    f.ads->ShowInterstitial(true, "Refused", [&] { ++calls; });
    EXPECT_EQ(calls, 1) << "the bridge's own spacing refused it at once";
    EXPECT_FALSE(f.background->Owner().ActiveSelf()) << "no overlay left covering the game";
    // One more frame would reveal an overlay that was raised late.
    f.sdk.tw.Step();
    EXPECT_FALSE(f.background->Owner().ActiveSelf());
}

TEST(Advertisement, ItsLogLinesAndEventsFollowEachFullScreenAdInOrder) {
    TestAdSettings network = FastNetwork();
    // The video plays to its end without a reward, which gives the Cancelled line and the false
    // answer expected below.
    network.rewardEarned = false;
    AdsFixture f(network, BuildTypes::Development);
    f.ads->showBannerAtStart = false;
    std::vector<std::string> heard;
    // The returned handler holds its own copy of what, because the parameter is gone once hear
    // returns; heard is shared by reference.
    const auto hear = [&heard](std::string what) { return [&heard, what] { heard.push_back(what); }; };
    f.ads->OnInterstitialAvailable.Add(hear("interstitial available"));
    f.ads->OnInterstitialNotAvailable.Add(hear("interstitial not available"));
    f.ads->OnInterstitialShow.Add(hear("interstitial show"));
    f.ads->OnInterstitialHide.Add(hear("interstitial hide"));
    f.ads->OnRewardedVideoAvailable.Add(hear("rewarded available"));
    f.ads->OnRewardedVideoNotAvailable.Add(hear("rewarded not available"));
    f.ads->OnRewardedShow.Add(hear("rewarded show"));
    f.ads->OnRewardedHide.Add(hear("rewarded hide"));
    // Capturing starts before Initialize so that the first availability lines are counted too.
    CapturedLog log;
    f.ads->Initialize();
    f.sdk.tw.Advance(31);
    f.ads->ShowInterstitial("Shop", [&] { heard.push_back("interstitial answered"); });
    f.sdk.tw.Advance(5);
    f.ads->ProposeRewardedVideo("Chest");
    f.ads->ShowRewardedVideo("Chest", [&](bool r) { heard.push_back(r ? "rewarded" : "not rewarded"); });
    f.sdk.tw.Advance(3.5);

    // The requests' own lines and events in order; availability comes and goes as the network
    // reloads, so it is counted apart.
    std::vector<std::string> lines;
    std::map<std::string, int> availability;
    for (const auto& m : log.messages) {
        if (m.text.rfind("[EasyQuarnAdvertisement] ", 0) != 0) continue;
        // 25 is the length of the prefix matched above, including its trailing space.
        const std::string line = m.text.substr(25);
        // This also matches "Not Available", so both directions of the change are counted in the
        // map.
        if (line.find("Available") != std::string::npos)
            ++availability[line];
        else
            lines.push_back(line);
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"[Interstitial] Show -> PLACEMENT Shop",
                                               "[Interstitial] Completed -> PLACEMENT Shop",
                                               "[Rewarded] Propose -> PLACEMENT Chest",
                                               "[Rewarded] Show -> PLACEMENT Chest",
                                               "[Rewarded] Cancelled -> PLACEMENT Chest"}));
    // The 39.5 s are 158 polled frames, so counts this small show that availability is reported
    // when it changes and not at each poll.
    EXPECT_GE(availability["[Interstitial] Available"], 2);
    EXPECT_EQ(availability["[Interstitial] Not Available"], 2);
    EXPECT_EQ(availability["[Rewarded] Available"], 2);
    EXPECT_EQ(availability["[Rewarded] Not Available"], 2);
    std::vector<std::string> requests;
    for (const std::string& h : heard)
        if (h.find("available") == std::string::npos) requests.push_back(h);
    // The hide event comes before the caller's answer for both kinds of ad.
    EXPECT_EQ(requests,
              (std::vector<std::string>{"interstitial show", "interstitial hide", "interstitial answered",
                                        "rewarded show", "rewarded hide", "not rewarded"}));
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "rewarded not available"), 2);
    // Proposing a video sends its own pair of events although it asks the network for nothing.
    EXPECT_EQ(f.Estimations(),
              (std::vector<std::string>{"Interstitial:Show", "Interstitial:Placement:Shop:Show",
                                        "Interstitial:Completed", "Interstitial:Placement:Shop:Completed",
                                        "Rewarded:Propose", "Rewarded:Placement:Chest:Propose",
                                        "Rewarded:Show", "Rewarded:Placement:Chest:Show",
                                        "Rewarded:Cancelled", "Rewarded:Placement:Chest:Cancelled"}));
}

TEST(Advertisement, RegainedFocusRestartsTheAutoAdsWaitAndArmingCanLeaveTheSleepSettingAlone) {
    AdsFixture f;
    f.ads->showBannerAtStart = false;
    f.ads->Initialize();
    // This has to be off before SetAutoAds, since arming is what changes the sleep setting. The
    // 120 below is a recognisable value that must survive it.
    f.ads->Settings().autoAdsForceNoSleep = false;
    f.sdk.tw->GetScreen().sleepTimeout = 120;
    f.ads->SetAutoAds(true, "Auto");
    EXPECT_EQ(f.sdk.tw->GetScreen().sleepTimeout, 120);
    f.sdk.tw.Advance(20);
    f.sdk.tw->SetFocus(false);
    f.sdk.tw->SetFocus(true);
    // 49.5 s after arming but 29.5 s after focus returned; one more second makes 30.5 s and the ad
    // appears.
    f.sdk.tw.Advance(29.5);
    EXPECT_EQ(f.Network()->ShownCount(), 0) << "coming back to the game restarted the 30 s";
    f.sdk.tw.Advance(1);
    EXPECT_EQ(f.Network()->ShownCount(), 1);
}

TEST(Advertisement, AnOverlayClosedIntoANewRequestStaysUpForIt) {
    AdsFixture f;
    int closes = 0;
    // The outer action adds 1 and the inner one 10, so 11 at the end means that each ran exactly
    // once. ButtonClose must finish with the old request before running its action, or it would
    // take down the overlay that the action has just raised.
    f.background->Activate([&] {
        ++closes;
        f.background->Activate([&] { closes += 10; }); // the caller asks for another ad at once
    });
    f.background->ButtonClose();
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(f.background->Owner().ActiveSelf()) << "the new request's overlay is up";
    f.background->ButtonClose();
    EXPECT_EQ(closes, 11) << "and its own close still answers it";
    EXPECT_FALSE(f.background->Owner().ActiveSelf());
}

// The four remote settings belong to the controller's world: values arriving in one world reach its
// controller and leave another world's, stepped alongside, at their defaults.
TEST(Advertisement, RemoteValuesReachTheSettingsOfTheirOwnWorldOnly) {
    AdsFixture remote;
    RemoteConfigSettings values;
    values.values = {
        {"InterEvery", "60"}, {"AutoAds", "False"}, {"AutoAdsEvery", "5"}, {"AutoAdsForce", "False"}};
    values.readyDelay = 0.5;
    // The service joins after the fixture has set its defaults, so the values that arrive replace
    // them.
    remote.sdk.tw->AddSystem<RemoteConfigService>(remote.sdk.tw.world(), std::move(values));
    remote.sdk.tw.Create("EasyRemoteConfig")
        ->AddComponent<VorplexTools::EasyRemoteConfigs::EasyRemoteConfig>()
        ->initializeAtStart = true;
    AdsFixture plain;
    // 8 frames of 0.25 s are 2 s, well past the 0.5 s delay before the remote values are ready.
    for (int i = 0; i < 8; ++i) {
        remote.sdk.tw.Step();
        plain.sdk.tw.Step();
    }
    // The switches turn into 0 or 1 beside the two periods, so one comparison covers all four
    // settings: {60, 0, 5, 0} is a minute's spacing, auto ads off, every 5 s, sleep left alone.
    const auto settings = [](const Advertisement& ads) {
        const auto& s = ads.Settings();
        return std::vector<int>{s.showAdsEvery, s.autoAdsEnable, s.autoAdsEvery, s.autoAdsForceNoSleep};
    };
    EXPECT_EQ(settings(*remote.ads), (std::vector<int>{60, 0, 5, 0}));
    EXPECT_EQ(settings(*plain.ads), (std::vector<int>{30, 1, 30, 1}));
    AdsFixture next;
    EXPECT_EQ(settings(*next.ads), (std::vector<int>{30, 1, 30, 1})) << "a later world starts afresh";
}
