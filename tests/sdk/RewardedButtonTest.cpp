/*
 * Tests the rewarded-video button and the yes/no pair around it, first wired in code and then
 * loaded from scene data. The button is built inactive on a fixture with a test ad network;
 * enabling it starts its behaviour, and a click raises one event before the video and one after it
 * with the result. Time is stepped by hand, so loading, spinning, fading and the end of a video
 * fall at known moments. The fixture is created before the rig, whose objects live in the
 * fixture's world.
 */
#include "tests/sdk/AdsFixture.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/TempAssets.h"

#include "sdk/ads/rewarded/ButtonYesNoRewarded.h"
#include "sdk/ads/rewarded/RewardedButtonSwitchSprite.h"

#include "platform/runtime/Transform.h"
#include "platform/scene/SceneLoader.h"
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
    // The object is inactive while components are added and fields set, so the button is first
    // enabled, fully wired, when a test calls SetActive(true).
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
        // The button points at the rig's own sprites and the listeners below capture the rig, so
        // the rig must stay in place for as long as the button can use them.
        rewarded->spriteVideoAvailable = &available;
        rewarded->spriteVideoNotAvailable = &unavailable;
        rewarded->rotateVideoNotAvailable = spin;
        rewarded->rewardedPlacement = "Chest";
        rewarded->OnClickBeforeRewarded.Add([this] { heard.push_back("before"); });
        rewarded->OnClickAfterRewarded.Add(
            [this](bool r) { heard.push_back(r ? "after:true" : "after:false"); });
    }
    float Angle() const { return rewarded->image->GetTransform().LocalEulerAngles().z; }
    std::size_t Spins() const {
        return TweenSystem::Of(fixture.sdk.tw.world()).TweensOf(*rewarded->image.Get()).size();
    }

    AdsFixture& fixture;
    Sprite available, unavailable;
    SceneObject* root = nullptr;
    RewardedButtonSwitchSprite* rewarded = nullptr;
    std::vector<std::string> heard;
};

// Brings an angle into one turn, so -90 becomes 270. fmod keeps the sign, and the margin leaves a
// rounding error such as -0.005 near 0 instead of turning it into almost 360.
float Wrapped(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    return a < -0.01f ? a + 360.0f : a;
}

} // namespace

TEST(RewardedButton, WithoutAVideoItShowsTheWaitPictureAndTurnsInStepsOfFortyFiveDegrees) {
    // A load of 10 s keeps a video from becoming ready in the roughly 2 s this test runs, so the
    // wait state holds.
    TestAdSettings slow = FastNetwork();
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
        f.sdk.tw.Step(5); // a quarter of a turn's time
        angles.push_back(std::round(Wrapped(rig.Angle())));
    }
    EXPECT_EQ(angles, (std::vector<float>{90, 180, 270, 0, 90, 180, 270, 0})) << "one turn a second";
    f.sdk.tw.Step(1); // 0.05 s into a 45 degree step: no move in between
    EXPECT_NEAR(Wrapped(rig.Angle()), 0, 1e-3);
    // Now 0.1 s, or 36 degrees, into the turn. That is nearer to 45 than to 0, so an angle still
    // at 0 shows that the spin rounds down, not to the nearest step.
    f.sdk.tw.Step(1);
    EXPECT_NEAR(Wrapped(rig.Angle()), 0, 1e-3);

    // Lost availability again and again: still one spin.
    rig.rewarded->OnRewardedVideoNotAvailable();
    rig.rewarded->OnRewardedVideoNotAvailable();
    EXPECT_EQ(rig.Spins(), 1u);
    rig.root->SetActive(false);
    EXPECT_EQ(rig.Spins(), 0u) << "disabling stops the spin";
}

TEST(RewardedButton, ALeftSpinStepsDownToTheNextPositionBelowTheTurnedAngle) {
    TestAdSettings slow = FastNetwork();
    slow.loadSeconds = 10;
    AdsFixture f(slow);
    f.sdk.tw.frameTime = 0.05f;
    ButtonRig rig(f);
    rig.rewarded->rotationDirection = RewardedButtonSwitchSprite::RotationDirections::Left;
    rig.root->SetActive(true);
    std::vector<float> angles;
    // Rounding goes down, not towards zero: -18 / 45 = -0.4 becomes -1 step, so the picture stands
    // at -45, which wraps to 315. -54 gives -2 steps, which wraps to 270.
    for (int i = 0; i < 4; ++i) { // -18, -36, -54 and -72 degrees turned
        f.sdk.tw.Step();
        angles.push_back(std::round(Wrapped(rig.Angle())));
    }
    EXPECT_EQ(angles, (std::vector<float>{315, 315, 270, 270})) << "-45 and -90, not 0 and -45";
}

TEST(RewardedButton, ItFollowsAvailabilityAndProposesTheOfferOnEachEnabling) {
    AdsFixture f;
    f.ads->showBannerAtStart = false;
    f.ads->Initialize();
    ButtonRig rig(f);
    rig.root->SetActive(true);
    // The button was enabled before a video was loaded, so it has to change while enabled.
    // Becoming available also ends the spin and sets the angle back to 0.
    f.sdk.tw.Advance(1.5);
    ASSERT_TRUE(f.ads->IsRewardedVideoAvailable());
    EXPECT_EQ(rig.rewarded->image->sprite, &rig.available);
    EXPECT_TRUE(rig.rewarded->button->interactable);
    EXPECT_EQ(rig.Spins(), 0u);
    EXPECT_NEAR(Wrapped(rig.Angle()), 0, 1e-3);

    rig.root->SetActive(false);
    rig.root->SetActive(true);
    const auto events = f.Estimations();
    EXPECT_EQ(std::count(events.begin(), events.end(), "Rewarded:Placement:Chest:Propose"), 2);
}

TEST(RewardedButton, AClickRunsOneVideoAtATimeAndReportsItsResultOnceEachClickRaisingTheFirstEvent) {
    AdsFixture f;
    f.ads->showBannerAtStart = false;
    f.ads->Initialize();
    ButtonRig rig(f);
    rig.root->SetActive(true);
    // This click gets no result event and must not block the button, since the presses after the
    // load still have to work.
    rig.rewarded->OnClick();
    EXPECT_EQ(rig.heard, std::vector<std::string>{"before"}) << "no video yet: only the first event";

    f.sdk.tw.Advance(1.5);
    rig.heard.clear();
    // The first press starts the request; the second finds it pending and raises just the first
    // event. The click made while the video runs does the same, which gives three "before" entries
    // and one result.
    rig.rewarded->button->Press();
    rig.rewarded->button->Press(); // a double tap
    EXPECT_EQ(f.Network()->ShownCount(), 1);
    f.sdk.tw.Advance(1);
    rig.rewarded->OnClick(); // while the video runs
    f.sdk.tw.Advance(3);
    EXPECT_EQ(rig.heard, (std::vector<std::string>{"before", "before", "before", "after:true"}));
    EXPECT_EQ(f.Network()->ShownCount(), 1);
    EXPECT_FALSE(rig.rewarded->IsRequestPending());
}

TEST(RewardedButton, WithTheNoAdsSwitchAClickIsRewardedAtOnce) {
    AdsFixture f;
    f.ads->showBannerAtStart = false;
    f.ads->Initialize();
    // A video is loaded before the switch is set, so a shown count of 0 comes from the switch, not
    // from a lack of videos. The reward arrives inside OnClick, with no time advanced.
    f.sdk.tw.Advance(1.5);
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
        // The button is destroyed inside the block so that it does not outlast the rig's sprites
        // and listeners, while the video plays on.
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
    // Half of the 2 s duration leaves 1 - 1/2 = 0.5 of the image filled.
    f.sdk.tw.Advance(1);
    EXPECT_NEAR(countdown->FillAmount(), 0.5f, 0.01f);
    rig.root->SetActive(false);
    EXPECT_FALSE(rig.rewarded->showProgression);
    EXPECT_FALSE(rig.rewarded->progressionTween.IsActive());
    // Disabling has already cleared showProgression; with autoProgression off as well, the
    // count-down is not asked for.
    rig.rewarded->autoProgression = false;
    rig.root->SetActive(true);
    EXPECT_FALSE(countdown->Owner().ActiveSelf()) << "hidden again unless asked for";
}

TEST(ButtonYesNoRewarded, TheNoButtonAppearsAfterItsDelayInRealTimeAndAnEarlierRevealStillComesAtItsTime) {
    AdsFixture f;
    f.sdk.tw.frameTime = 0.05f;
    // Game time runs at half speed while the test counts real seconds. A delay in game time would
    // stand at about 0.5 s after 1.05 s, and the button would still be hidden.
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
    // Disabling does not cancel the reveal due at 1 s. Enabling again at 0.7 s hides the button
    // and schedules another for 1.7 s, so two are waiting at once.
    root->SetActive(false);
    f.sdk.tw.Advance(0.2);
    root->SetActive(true);
    f.sdk.tw.Advance(0.2);
    EXPECT_FALSE(group->interactable) << "hidden again, at 0.9 s";
    EXPECT_EQ(group->Alpha(), 0);
    f.sdk.tw.Advance(0.15);
    EXPECT_TRUE(group->interactable) << "the first enabling's reveal comes at its own time, at 1 s";
    EXPECT_TRUE(group->blocksRaycasts);
    // Moves the clock to 1.35 s, past the fade that runs from 1 s to 1.25 s. The button already
    // took input at 1.05 s, before the fade was over.
    f.sdk.tw.Advance(0.3);
    EXPECT_FLOAT_EQ(group->Alpha(), 1) << "after its fade of a quarter second";
    f.sdk.tw.Advance(0.5);
    EXPECT_TRUE(group->interactable) << "the last enabling's own reveal, at 1.7 s, leaves it shown";
    EXPECT_FLOAT_EQ(group->Alpha(), 1);
    // The pair was enabled twice, so a single call also shows that its listener on the button did
    // not pile up.
    pair->noButton->Press();
    EXPECT_EQ(noes, 1);
}

namespace {

// What the wired calls reached, in order.
struct Heard : Component {
    std::vector<std::string> calls;
    void Note(std::string what) { calls.push_back(what); }
    // The scene wires this call without arguments, so the flag comes from the event itself.
    void Result(bool rewarded) { calls.push_back(rewarded ? "result:true" : "result:false"); }
    // Needs two values, but the event has one to give and the scene supplies none; the call is
    // reported at loading and does not run on a click.
    void Pair(std::string what, bool rewarded) { calls.push_back(what + (rewarded ? ":true" : ":false")); }
};

// A rewarded offer as a scene wires it: the "yes" button's click runs the rewarded button's OnClick,
// the rewarded button's events run the pair's, and the pair's reach a recorder; the "no" button's
// click runs OnClickNo, which the pair also listens for through its `noButton` reference. One
// broken call on each event kind shows how bad wiring is reported.
constexpr const char* kOfferScene = R"({"objects": [
  {"name": "Offer", "components": [{"type": "RectTransform"}, {"type": "Canvas"}, {"type": "PointerRaycaster"}], "children": [
    {"name": "Yes", "id": "yes", "components": [
      {"type": "RectTransform", "fields": {"sizeDelta": [200, 100]}}, {"type": "Image"},
      {"type": "Button", "fields": {"onClick": [
        {"target": {"ref": "yes", "component": "RewardedButtonSwitchSprite"}, "method": "OnClick"}]}},
      {"type": "RewardedButtonSwitchSprite", "fields": {
        "rewardedPlacement": "Chest", "button": {"ref": "yes"}, "image": {"ref": "yes"},
        "OnClickBeforeRewarded": [
          {"target": {"ref": "pair", "component": "ButtonYesNoRewarded"}, "method": "OnClickYesBeforeRewarded"}],
        "OnClickAfterRewarded": [
          {"target": {"ref": "pair", "component": "ButtonYesNoRewarded"}, "method": "OnClickYesAfterRewarded"},
          {"target": {"ref": "heard", "component": "Heard"}, "method": "Pair"}]}}]},
    {"name": "No", "id": "no", "components": [
      {"type": "RectTransform", "fields": {"anchoredPosition": [0, 300], "sizeDelta": [200, 100]}}, {"type": "Image"},
      {"type": "CanvasGroup"},
      {"type": "Button", "fields": {"onClick": [
        {"target": {"ref": "pair", "component": "ButtonYesNoRewarded"}, "method": "OnClickNo"}]}}]}]},
  {"name": "Pair", "id": "pair", "components": [{"type": "ButtonYesNoRewarded", "fields": {
    "noButtonCanvasGroup": {"ref": "no"}, "noButton": {"ref": "no"}, "yesButton": {"ref": "yes"},
    "OnNo": [{"target": {"ref": "heard", "component": "Heard"}, "method": "Note", "arguments": ["no"]}],
    "OnYesBeforeRewarded": [
      {"target": {"ref": "heard", "component": "Heard"}, "method": "Note", "arguments": ["before"]},
      {"target": {"ref": "heard", "component": "Heard"}, "method": "Note"}],
    "OnYesAfterRewarded": [{"target": {"ref": "heard", "component": "Heard"}, "method": "Result"}]}}]},
  {"name": "Heard", "id": "heard", "components": [{"type": "Heard"}]}
]})";

} // namespace

// One click makes one request and one of each result, however the scene wires it; each wired
// event reaches its calls, the result handed on where a call leaves it out.
TEST(RewardedButton, EveryEventIsWiredFromSceneDataAndOneClickRunsItsOperationOnce) {
    // Scene data names types and methods as text, so Heard has to be registered before LoadScene.
    // The parameter names given here are the ones that appear in the "missing argument" messages.
    Registry::Get()
        .Component<Heard>("Heard")
        .Method("Note", &Heard::Note, {"what"})
        .Method("Result", &Heard::Result, {"rewarded"})
        .Method("Pair", &Heard::Pair, {"what", "rewarded"});
    for (const bool noAds : {false, true}) {
        AdsFixture f;
        // At this size the centre is (500, 1000), where "Yes" sits. "No" is anchored 300 higher,
        // so the second tap goes to (500, 1300).
        f.sdk.tw->GetScreen().SetSize(1000, 2000);
        f.ads->showBannerAtStart = false;
        f.ads->Initialize();
        f.sdk.tw.Advance(1.5);
        f.ads->debugNoAds = noAds;
        TempAssets dir;
        const auto scene = dir.Write("Offer.json", kOfferScene);
        CapturedLog log;
        std::string error;
        ASSERT_NE(
            SceneLoader::Of(f.sdk.tw.world()).LoadScene(scene.string(), LoadSceneMode::Additive, &error),
            nullptr)
            << error;
        f.sdk.tw.Step();
        std::vector<std::string> errors;
        for (const auto& m : log.messages)
            if (m.type == LogType::Error) errors.push_back(m.text);
        // The index in brackets counts from 0, so [1] is an event's second call. A broken call
        // does not stop its neighbours: the first call of each of these events still runs on the
        // tap below.
        EXPECT_EQ(errors,
                  (std::vector<std::string>{
                      "RewardedButton Offer/Yes: OnClickAfterRewarded[1]: Pair: missing argument rewarded",
                      "ButtonYesNoRewarded Pair: OnYesBeforeRewarded[1]: Note: missing argument what"}));

        Heard* heard = f.sdk.tw->FindFirst<Heard>();
        f.sdk.tw.Tap({500, 1000}); // Yes
        // Long enough for the video to reach its result, and past the 1 s delay after which "No"
        // appears.
        f.sdk.tw.Advance(3.5);
        EXPECT_EQ(f.Network()->ShownCount(), noAds ? 0 : 1) << "no ads: " << noAds;
        EXPECT_EQ(heard->calls, (std::vector<std::string>{"before", "result:true"})) << "no ads: " << noAds;

        heard->calls.clear();
        // The pair can hear this press in two ways, through the scene's onClick and through
        // noButton, yet OnNo must be raised once.
        f.sdk.tw.Tap({500, 1300}); // No, shown by now
        EXPECT_EQ(heard->calls, std::vector<std::string>{"no"});
    }
}
