/*
 * Drives the rewarded button and the yes/no pair through enabling, clicks, disabling and
 * destruction, against a test ad network and simulated time. ButtonRig builds the button on an
 * inactive root, so its fields are filled before the test enables it, and records the raised
 * events in heard. While enabled, the button switches picture, spin and clickability with video
 * availability, and a click raises one event before the video and one with the result after it.
 */
#include "tests/sdk/AdsFixture.h"

#include "sdk/ads/rewarded/ButtonYesNoRewarded.h"
#include "sdk/ads/rewarded/RewardedButtonSwitchSprite.h"

#include "platform/runtime/Transform.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Engine;
using namespace Engine::Testing;
using namespace VorplexTools::QuarnManager::Advertisements::RewardedButtons;

namespace {

// A rewarded button as a scene places it: a button with its picture and a count-down image, the
// pictures for both states, and a record of what it raised.
struct ButtonRig {
    explicit ButtonRig(AdsFixture& f, bool spin = true) : fixture(f) {
        available.SetName("Play");
        unavailable.SetName("Wait");
        root = f.sdk.tw.Create("Rewarded");
        root->SetActive(false);
        SceneObject* picture = f.sdk.tw.Create("Picture", root);
        SceneObject* countdown = f.sdk.tw.Create("Countdown", root);
        rewarded = root->AddComponent<RewardedButtonSwitchSprite>();
        rewarded->button = root->AddComponent<Button>();
        rewarded->image = picture->AddComponent<Image>();
        rewarded->imageProgression = countdown->AddComponent<Image>();
        rewarded->spriteVideoAvailable = &available;
        rewarded->spriteVideoNotAvailable = &unavailable;
        rewarded->rotateVideoNotAvailable = spin;
        rewarded->rewardedPlacement = "Chest";
        // The handlers hold a pointer to this rig, so the rig must not be moved and must outlive
        // the last event raised.
        rewarded->OnClickBeforeRewarded.Add([this] { heard.push_back("before"); });
        rewarded->OnClickAfterRewarded.Add(
            [this](bool r) { heard.push_back(r ? "after:true" : "after:false"); });
    }
    float Angle() const { return rewarded->image->GetTransform().LocalEulerAngles().z; }
    std::size_t Spins() const {
        // Counts tweens that target the picture, so a second spin started on top of the first
        // shows up as 2.
        return TweenSystem::Of(fixture.sdk.tw.world()).TweensOf(*rewarded->image.Get()).size();
    }

    AdsFixture& fixture;
    Sprite available, unavailable;
    SceneObject* root = nullptr;
    RewardedButtonSwitchSprite* rewarded = nullptr;
    std::vector<std::string> heard;
};

float Wrapped(float degrees) {
    // fmod keeps the sign, so -90 becomes 270 after adding a turn. A value just below zero is left
    // alone; otherwise rounding noise such as -0.001 would read as 359.999.
    float a = std::fmod(degrees, 360.0f);
    return a < -0.01f ? a + 360.0f : a;
}

} // namespace

TEST(RewardedButton, WithoutAVideoItShowsTheWaitPictureAndTurnsInStepsOfFortyFiveDegrees) {
    TestAdSettings slow = FastNetwork();
    // Longer than the whole test runs, so no video arrives.
    slow.loadSeconds = 10;
    AdsFixture f(slow);
    f.sdk.tw.frameTime = 0.05f;
    f.ads->showBannerAtStart = false;
    f.ads->Initialize();
    ButtonRig rig(f);
    rig.root->SetActive(true);
    EXPECT_EQ(rig.rewarded->image->sprite, &rig.unavailable);
    EXPECT_FALSE(rig.rewarded->button->interactable);
    EXPECT_EQ(rig.Spins(), 1u);
    std::vector<float> angles;
    for (int i = 0; i < 8; ++i) {
        // Five frames of 0.05 s are 0.25 s, two steps of 0.125 s, hence 90 degrees; eight rounds
        // make two full turns.
        f.sdk.tw.Step(5); // a quarter of a turn's time
        angles.push_back(std::round(Wrapped(rig.Angle())));
    }
    EXPECT_EQ(angles, (std::vector<float>{90, 180, 270, 0, 90, 180, 270, 0})) << "one turn a second";
    f.sdk.tw.Step(1); // 0.05 s into a 45 degree step: no move in between
    EXPECT_NEAR(Wrapped(rig.Angle()), 0, 1e-3);
    // Now 0.10 s into the step, still short of 0.125 s, so the angle must not have moved.
    f.sdk.tw.Step(1);
    EXPECT_NEAR(Wrapped(rig.Angle()), 0, 1e-3);

    // Lost availability again and again: still one spin.
    rig.rewarded->OnRewardedVideoNotAvailable();
    rig.rewarded->OnRewardedVideoNotAvailable();
    EXPECT_EQ(rig.Spins(), 1u);
    rig.root->SetActive(false);
    EXPECT_EQ(rig.Spins(), 0u) << "disabling stops the spin";
}

TEST(RewardedButton, ItFollowsAvailabilityAndProposesTheOfferOnEachEnabling) {
    AdsFixture f;
    f.ads->showBannerAtStart = false;
    f.ads->Initialize();
    ButtonRig rig(f);
    rig.root->SetActive(true);
    f.sdk.tw.Advance(1.5);
    ASSERT_TRUE(f.ads->IsRewardedVideoAvailable());
    EXPECT_EQ(rig.rewarded->image->sprite, &rig.available);
    EXPECT_TRUE(rig.rewarded->button->interactable);
    EXPECT_EQ(rig.Spins(), 0u);
    // The spin leaves no tilt behind: the picture is upright again once a video is ready.
    EXPECT_NEAR(Wrapped(rig.Angle()), 0, 1e-3);

    rig.root->SetActive(false);
    rig.root->SetActive(true);
    const auto events = f.Estimations();
    EXPECT_EQ(std::count(events.begin(), events.end(), "Rewarded:Placement:Chest:Propose"), 2);
}

TEST(RewardedButton, AClickRunsOneVideoAtATimeAndReportsItsResultOnce) {
    AdsFixture f;
    f.ads->showBannerAtStart = false;
    f.ads->Initialize();
    ButtonRig rig(f);
    rig.root->SetActive(true);
    rig.rewarded->OnClick();
    EXPECT_EQ(rig.heard, std::vector<std::string>{"before"}) << "no video yet: only the first event";

    f.sdk.tw.Advance(1.5);
    rig.heard.clear();
    rig.rewarded->button->Press();
    rig.rewarded->button->Press(); // a double tap
    EXPECT_EQ(f.Network()->ShownCount(), 1);
    f.sdk.tw.Advance(1);
    // The video is still running, and this call goes past the button component itself; it must be
    // refused while a request is pending.
    rig.rewarded->OnClick();
    f.sdk.tw.Advance(3);
    EXPECT_EQ(rig.heard, (std::vector<std::string>{"before", "after:true"}));
    EXPECT_EQ(f.Network()->ShownCount(), 1);
    EXPECT_FALSE(rig.rewarded->IsRequestPending());
}

TEST(RewardedButton, WithTheNoAdsSwitchAClickIsRewardedAtOnce) {
    AdsFixture f;
    f.ads->showBannerAtStart = false;
    f.ads->Initialize();
    f.sdk.tw.Advance(1.5);
    // A video is loaded at this point, so a shown count of 0 proves the switch skipped it.
    f.ads->debugNoAds = true;
    ButtonRig rig(f);
    rig.root->SetActive(true);
    rig.rewarded->OnClick();
    EXPECT_EQ(rig.heard, (std::vector<std::string>{"before", "after:true"}));
    EXPECT_EQ(f.Network()->ShownCount(), 0);
}

TEST(RewardedButton, AResultThatComesBackAfterTheButtonIsGoneIsDropped) {
    AdsFixture f;
    f.ads->showBannerAtStart = false;
    f.ads->Initialize();
    f.sdk.tw.Advance(1.5);
    int results = 0;
    {
        ButtonRig rig(f);
        rig.root->SetActive(true);
        rig.rewarded->OnClickAfterRewarded.Add([&](bool) { ++results; });
        rig.rewarded->OnClick();
        // Destroyed with the video still open. A result passed on later would reach handlers that
        // point to a dead rig, so it has to be dropped.
        f.sdk.tw->Destroy(rig.root);
        f.sdk.tw.Step();
    }
    f.sdk.tw.Advance(4);
    EXPECT_EQ(results, 0);
    EXPECT_EQ(f.Network()->ShownCount(), 1) << "the video itself still ran";
}

TEST(RewardedButton, TheCountDownEmptiesOverItsDurationAndStopsWhenDisabled) {
    AdsFixture f;
    ButtonRig rig(f, false);
    rig.rewarded->autoProgression = true;
    rig.rewarded->autoProgressionDuration = 2;
    rig.root->SetActive(true);
    Image* countdown = rig.rewarded->imageProgression.Get();
    EXPECT_TRUE(countdown->Owner().ActiveSelf());
    f.sdk.tw.Advance(1);
    // Half of the 2 s duration has passed, so half is left; the tolerance allows for a frame's
    // share.
    EXPECT_NEAR(countdown->FillAmount(), 0.5f, 0.01f);
    rig.root->SetActive(false);
    EXPECT_FALSE(rig.rewarded->showProgression);
    EXPECT_FALSE(rig.rewarded->progressionTween.IsActive());
    rig.rewarded->autoProgression = false;
    rig.root->SetActive(true);
    EXPECT_FALSE(countdown->Owner().ActiveSelf()) << "hidden again unless asked for";
}

TEST(ButtonYesNoRewarded, TheNoButtonAppearsAfterItsDelayInRealTimeAndEachEnablingRestartsIt) {
    AdsFixture f;
    f.sdk.tw.frameTime = 0.05f;
    // At half speed a scaled delay would need two real seconds, so the reveal below passes only if
    // real time is used.
    f.sdk.tw->GetClock().SetTimeScale(0.5f);
    SceneObject* root = f.sdk.tw.Create("YesNo");
    root->SetActive(false);
    SceneObject* no = f.sdk.tw.Create("No", root);
    auto* group = no->AddComponent<CanvasGroup>();
    auto* pair = root->AddComponent<ButtonYesNoRewarded>();
    pair->noButtonCanvasGroup = group;
    pair->noButton = no->AddComponent<Button>();
    int noes = 0;
    pair->OnNo.Add([&] { ++noes; });

    root->SetActive(true);
    EXPECT_EQ(group->Alpha(), 0);
    EXPECT_FALSE(group->interactable);
    EXPECT_FALSE(group->blocksRaycasts);
    f.sdk.tw.Advance(0.5);
    root->SetActive(false);
    f.sdk.tw.Advance(0.2);
    // Timeline in real seconds: enabled at 0, off at 0.5, on again at 0.7. The first reveal would
    // be due at 1.0 and the check at 1.2 finds nothing; the second is due at 1.7 and the check at
    // 1.75 finds it.
    root->SetActive(true);
    f.sdk.tw.Advance(0.5); // the first enabling's reveal time has passed
    EXPECT_FALSE(group->interactable) << "a reveal from an earlier enabling never fires";
    EXPECT_EQ(group->Alpha(), 0);
    f.sdk.tw.Advance(0.55);
    EXPECT_TRUE(group->interactable) << "one unscaled second after the last enabling";
    EXPECT_TRUE(group->blocksRaycasts);
    // Clicks are accepted as soon as the reveal happens; the fade to full alpha has finished by
    // 0.35 s after it.
    f.sdk.tw.Advance(0.3);
    EXPECT_FLOAT_EQ(group->Alpha(), 1);
    pair->noButton->Press();
    EXPECT_EQ(noes, 1);
}
