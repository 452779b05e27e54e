/*
 * Turns the SDK's events into calls on the analytics service, which is looked up anew for each
 * event. Level and custom events need both a service and an earlier Initialize, while banner,
 * install and session events need just the service. The install flag and session count live in
 * Preferences, so they carry over from one run to the next.
 */
#include "sdk/internal/AnalyticsServiceAdapter.h"

#include "platform/analytics/AnalyticsService.h"
#include "platform/prefs/Preferences.h"

#include <limits>

namespace Vorplex::Internal::Analytics {

using Engine::AnalyticsService;
using Engine::Preferences;

void AnalyticsServiceAdapter::Initialize() {
    if (AnalyticsService* service = AnalyticsService::Current()) service->Initialize();
    // The flag is set even when there is no service, so the methods that test it must test the
    // pointer too.
    IsInitialized = true;
}

void AnalyticsServiceAdapter::BannerLoaded(const std::string&, const std::string&, const std::string&,
                                           const std::string&) {
    if (AnalyticsService* service = AnalyticsService::Current())
        service->SendAdEvent(Engine::AdAction::Show, Engine::AdType::Banner, "default", "default");
}

void AnalyticsServiceAdapter::ApplicationInstalled() {
    // A key that was never written reads as 1, meaning a first launch; the 0 stored below makes
    // later runs return here.
    if (Preferences::GetInt(kFirstLaunchKey, 1) != 1) return;
    if (AnalyticsService* service = AnalyticsService::Current()) service->SendDesignEvent("FirstAppLaunch");
    Preferences::SetInt(kFirstLaunchKey, 0);
}

void AnalyticsServiceAdapter::ApplicationSession() {
    // Held at the top rather than wrapped round to a negative count.
    const int stored = Preferences::GetInt(kSessionCountKey, 0);
    // The first start reads 0 and sends 1, the next sends 2. Adding 1 to the largest int would be
    // undefined behaviour.
    const int session = stored == std::numeric_limits<int>::max() ? stored : stored + 1;
    if (AnalyticsService* service = AnalyticsService::Current())
        service->SendDesignEvent("AppLaunch", static_cast<float>(session));
    // The count is stored with or without a service, so a start that sent nothing still counts.
    Preferences::SetInt(kSessionCountKey, session);
}

void AnalyticsServiceAdapter::LevelStarted(const std::string& levelName) {
    AnalyticsService* service = AnalyticsService::Current();
    if (IsInitialized && service)
        service->SendProgressionEvent(Engine::ProgressionStatus::Start, {levelName});
}

void AnalyticsServiceAdapter::LevelPassed(const std::string& levelName, int score) {
    AnalyticsService* service = AnalyticsService::Current();
    if (IsInitialized && service)
        service->SendProgressionEvent(Engine::ProgressionStatus::Complete, {levelName}, score);
}

void AnalyticsServiceAdapter::LevelFailed(const std::string& levelName, int score) {
    AnalyticsService* service = AnalyticsService::Current();
    if (IsInitialized && service)
        service->SendProgressionEvent(Engine::ProgressionStatus::Fail, {levelName}, score);
}

void AnalyticsServiceAdapter::CustomEvent(const std::string& eventName) {
    AnalyticsService* service = AnalyticsService::Current();
    // An event that fails this test is not queued for later, so Initialize has to come before the
    // first one that matters.
    if (IsInitialized && service) service->SendDesignEvent(eventName);
}

void AnalyticsServiceAdapter::CustomEvent(const std::string& eventName, float eventValue) {
    AnalyticsService* service = AnalyticsService::Current();
    if (IsInitialized && service) service->SendDesignEvent(eventName, eventValue);
}

} // namespace Vorplex::Internal::Analytics
