/*
 * Simulates an ad network with timers and placeholder canvases. TestAdvertisement is the adapter
 * the SDK calls; its Initialize creates a TestAdNetwork component on a persistent object, which
 * holds the clocks and draws the ads. Requests go from the adapter to the network, and the
 * network's Update drives what happens later: it reports readiness through `onReady` and ends a
 * full-screen ad through `onEnded_`. The adapter checks that an ad is loaded before calling Show,
 * which does not check for itself.
 */
#include "sdk/testads/TestAdvertisement.h"

#include "platform/reflection/Reflection.h"

#include "sdk/internal/VorplexInternal.h"

#include "platform/base/Log.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerRaycaster.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Vorplex::TestAds {

// ---------------------------------------------------------------- network

double TestAdNetwork::Now() const {
    return GetWorld().GetClock().UnscaledTime();
}

// With the default settings, a start at 10 makes the network ready at 10.5 and both ads loaded at
// 12.5.
void TestAdNetwork::Begin(const TestAdSettings& s) {
    settings = s;
    readyAt_ = Now() + settings.initSeconds;
    interstitialAt_ = rewardedAt_ = readyAt_ + settings.loadSeconds;
}

// Neither kind counts as loaded while a full-screen ad is up, so a second Show cannot replace the
// running one's callback.
bool TestAdNetwork::IsInterstitialLoaded() const {
    return ready_ && !IsShowing() && Now() >= interstitialAt_;
}

bool TestAdNetwork::IsRewardedLoaded() const {
    return ready_ && !IsShowing() && Now() >= rewardedAt_;
}

bool TestAdNetwork::IsBannerShown() const {
    const Engine::SceneObject* strip = banner_.Get();
    return strip && strip->ActiveSelf();
}

Engine::SceneObject* TestAdNetwork::MakeCanvas(const std::string& name, int sortingOrder) {
    Engine::World& world = GetWorld();
    Engine::SceneObject* root = world.CreateObject(name, nullptr, &world.PersistentScene());
    world.KeepAcrossLoads(root);
    auto* canvas = root->AddComponent<Engine::Canvas>();
    canvas->sortingOrder = sortingOrder;
    root->AddComponent<Engine::PointerRaycaster>();
    return root;
}

// Builds the canvas on the first call and reuses it afterwards, changing just the label. `onEnded`
// must not be empty: IsShowing and the end check in Update both test it, so an empty one would
// leave the placeholder up.
void TestAdNetwork::Show(const std::string& kind, std::function<void()> onEnded) {
    Engine::SceneObject* screen = fullScreen_.Get();
    if (!screen) {
        // Above the game and the SDK's own strips; it takes every touch while it is up.
        screen = MakeCanvas("TestAdFullScreen", 2000);
        Engine::SceneObject* panel = GetWorld().CreateObject("Placeholder", screen);
        Engine::RectTransform& rect = Engine::RectTransform::Of(*panel);
        rect.SetAnchors({0, 0}, {1, 1});
        rect.SetSizeDelta({0, 0});
        panel->AddComponent<Engine::Image>()->color = Engine::Color(0.1f, 0.12f, 0.2f, 1);
        Engine::SceneObject* label = GetWorld().CreateObject("Label", panel);
        Engine::RectTransform::Of(*label).SetAnchors({0, 0}, {1, 1});
        Engine::RectTransform::Of(*label).SetSizeDelta({0, 0});
        auto* text = label->AddComponent<Engine::Text>();
        text->fontSize = 48;
        text->alignment = Engine::TextAnchor::MiddleCenter;
        text->color = Engine::Color(1, 1, 1, 1);
        text->raycastTarget = false;
        fullScreen_.Reset(screen);
        fullScreenLabel_.Reset(text);
    }
    // One canvas serves both kinds, so the label is set on each show and not when the canvas is
    // built.
    if (Engine::Text* text = fullScreenLabel_.Get())
        text->SetText(kind == "rewarded" ? "Test rewarded video" : "Test interstitial");
    screen->SetActive(true);
    showingKind_ = kind;
    endsAt_ = Now() + settings.showSeconds;
    onEnded_ = std::move(onEnded);
    ++shownCount_;
}

// The height takes effect when the strip is first built; later calls show the same strip again at
// its old height.
void TestAdNetwork::ShowBanner(int height) {
    Engine::SceneObject* strip = banner_.Get();
    if (!strip) {
        strip = MakeCanvas("TestAdBanner", 1000);
        Engine::SceneObject* bar = GetWorld().CreateObject("Strip", strip);
        Engine::RectTransform& rect = Engine::RectTransform::Of(*bar);
        // Anchored across the bottom edge with the pivot at its own bottom, so the bar spans the
        // full width and grows upwards by `height`.
        rect.SetAnchors({0, 0}, {1, 0});
        rect.SetPivot({0.5f, 0});
        rect.SetSizeDelta({0, static_cast<float>(height)});
        bar->AddComponent<Engine::Image>()->color = Engine::Color(0.95f, 0.8f, 0.2f, 1);
        Engine::SceneObject* label = GetWorld().CreateObject("Label", bar);
        Engine::RectTransform::Of(*label).SetAnchors({0, 0}, {1, 1});
        Engine::RectTransform::Of(*label).SetSizeDelta({0, 0});
        auto* text = label->AddComponent<Engine::Text>();
        text->SetText("Test banner");
        text->fontSize = 32;
        text->alignment = Engine::TextAnchor::MiddleCenter;
        text->raycastTarget = false;
        banner_.Reset(strip);
    }
    strip->SetActive(true);
}

void TestAdNetwork::HideBanner() {
    if (Engine::SceneObject* strip = banner_.Get()) strip->SetActive(false);
}

void TestAdNetwork::Update() {
    if (!ready_ && Now() >= readyAt_) {
        ready_ = true;
        if (onReady) onReady();
    }
    if (onEnded_ && Now() >= endsAt_) {
        if (Engine::SceneObject* screen = fullScreen_.Get()) screen->SetActive(false);
        // Only the kind that just ended has to load again; the other keeps its time. An ad ending
        // at 20 with a load time of 2 is available again from 22.
        const double next = Now() + settings.loadSeconds;
        (showingKind_ == "rewarded" ? rewardedAt_ : interstitialAt_) = next;
        showingKind_.clear();
        // The callback is taken out and the member cleared before the call, so IsShowing is
        // already false inside it and it may start an ad of the other kind without that new
        // callback being wiped afterwards. The explicit null is needed because a moved-from
        // std::function has no specified state.
        auto ended = std::move(onEnded_);
        onEnded_ = nullptr;
        ended();
    }
}

// ---------------------------------------------------------------- adapter

void TestAdvertisement::Install(TestAdSettings settings) {
    // The factory keeps its own copy of the settings, so each adapter it makes starts from the
    // same values.
    Internal::VorplexInternal::SetAdapterFactory(
        [settings] { return std::make_unique<TestAdvertisement>(settings); });
}

void TestAdNetwork::Bind(Engine::TypeBuilder<TestAdNetwork>&) {}

TestAdvertisement::~TestAdvertisement() {
    // `onReady` captures the adapter, while the network lives on a scene object that can outlast
    // it. Clearing the callback keeps Update from calling into a destroyed adapter.
    if (TestAdNetwork* network = network_.Get()) network->onReady = nullptr;
}

void TestAdvertisement::Initialize() {
    Engine::World* world = Engine::World::Current();
    // A repeated call while the network exists does nothing, so its clocks are not restarted.
    if (!world || network_.Get()) return;
    Engine::SceneObject* host =
        world->CreateObject(TestAdNetwork::kObjectName, nullptr, &world->PersistentScene());
    world->KeepAcrossLoads(host);
    TestAdNetwork* network = host->AddComponent<TestAdNetwork>();
    network->onReady = [this] { IsInitialized = true; };
    // Begin has to run before the network's first Update: `readyAt_` starts at 0, so the network
    // would otherwise report ready at once.
    network->Begin(settings_);
    network_.Reset(network);
}

bool TestAdvertisement::IsInterstitialAvailable() {
    TestAdNetwork* network = network_.Get();
    return network && network->IsInterstitialLoaded();
}

bool TestAdvertisement::IsRewardedVideoAvailable() {
    TestAdNetwork* network = network_.Get();
    return network && network->IsRewardedLoaded();
}

void TestAdvertisement::ShowInterstitial(std::function<void(bool)> onShown) {
    TestAdNetwork* network = network_.Get();
    if (!network || !network->IsInterstitialLoaded()) {
        // With nothing to show, the answer false comes before this call returns; a shown ad
        // answers later, from the network's Update.
        if (onShown) onShown(false);
        return;
    }
    // The wrapper is never empty, even when the caller passes no callback, which Show relies on.
    network->Show("interstitial", [onShown = std::move(onShown)] {
        if (onShown) onShown(true);
    });
}

void TestAdvertisement::ShowRewardedVideo(std::function<void(bool)> onRewardedFinished) {
    TestAdNetwork* network = network_.Get();
    if (!network || !network->IsRewardedLoaded()) {
        if (onRewardedFinished) onRewardedFinished(false);
        return;
    }
    // Read when the ad starts, so changing the network's settings during the video does not alter
    // its answer.
    const bool earned = network->settings.rewardEarned;
    network->Show("rewarded", [earned, done = std::move(onRewardedFinished)] {
        if (done) done(earned);
    });
}

void TestAdvertisement::ShowBanner(std::function<void()> onShown) {
    TestAdNetwork* network = network_.Get();
    // Without a network `onShown` is not called, so no banner is reported as shown. HideBanner
    // does call its callback in that case.
    if (!network) return;
    network->ShowBanner(Internal::VorplexInternal::ConfigurationConstants().BannerHeight);
    if (onShown) onShown();
}

void TestAdvertisement::HideBanner(std::function<void()> onHidden) {
    if (TestAdNetwork* network = network_.Get()) network->HideBanner();
    if (onHidden) onHidden();
}

void TestAdvertisement::ShowTestSuite() {
    Engine::Debug::Log("Test ad network: no test suite to show");
}

void TestAdvertisement::RefreshUserConsent(bool result) {
    if (TestAdNetwork* network = network_.Get()) network->SetConsent(result);
}

} // namespace Vorplex::TestAds
