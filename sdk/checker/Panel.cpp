/*
 * Shows or hides the checker's panel and, on showing, builds its rows from the configuration
 * record and the state of three services. SetActive drives it: it activates the owner, Fill adds
 * headings and values through the two model rows, and Layout places the clones. Hiding gives the
 * clones back, so the values are read once per showing and gathered again at the next.
 */
#include "sdk/checker/Panel.h"

#include "platform/reflection/Reflection.h"

#include "sdk/internal/VorplexInternal.h"

#include "platform/analytics/AnalyticsService.h"
#include "platform/analytics/AttributionService.h"
#include "platform/analytics/SocialService.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace VorplexTools::QuarnManager::IntegrationCheckers {

namespace {
constexpr const char* kNone = "none";

std::string OrNone(const std::string& value) {
    return value.empty() ? kNone : value;
}
const char* YesNo(bool yes) {
    return yes ? "Yes" : "No";
}
} // namespace

std::string Panel::MaskSecret(const std::string& key) {
    // A short key would give too much of itself away: past eight characters the last four show.
    const std::size_t shown = key.size() > 8 ? 4 : 0;
    // The result is as long as the key: 12 characters give eight asterisks and the last four
    // characters, while 8 characters give eight asterisks and nothing else.
    return std::string(key.size() - shown, '*') + key.substr(key.size() - shown);
}

std::string Panel::GameStateName(int state) {
    switch (state) {
    case 1:
        return "SL";
    case 2:
        return "Live";
    case 3:
        return "Killed";
    default:
        return std::to_string(state);
    }
}

void Panel::SetActive(bool _value) {
    // Asking for the state the panel is already in does nothing. Without this test a second
    // SetActive(true) would run Fill again and list each row twice.
    if (_value == isActivated) return;
    isActivated = _value;
    if (_value) {
        Owner().SetActive(true);
        Fill();
        return;
    }
    Owner().SetActive(false);
    if (Title* title = defaultTitle.Get()) title->UncloneAll();
    if (Info* info = defaultInfo.Get()) info->UncloneAll();
}

void Panel::Fill() {
    Title* title = defaultTitle.Get();
    Info* info = defaultInfo.Get();
    // Both models are needed, so with either one gone the panel comes up without rows.
    if (!title || !info) return;
    auto heading = [title](const std::string& t) { title->AddTitle(t); };
    auto row = [info](const std::string& t, const std::string& v) { info->AddInfo(t, v); };

    // A missing configuration record shows "none" on its rows; every row is still listed.
    const Vorplex::Internal::GameInfos* config = Vorplex::Internal::VorplexInternal::ConfigurationObject();
    // A default-made configuration stands in for a missing record, so the rows below can read its
    // fields without testing config again.
    const Vorplex::Internal::PlatformConfiguration platform =
        config ? config->GetConfigurationForCurrentPlatform() : Vorplex::Internal::PlatformConfiguration{};

    heading("QUARN");
    row("Studio Name", config ? OrNone(config->StudioName) : kNone);
    row("Game Name", config ? OrNone(config->GameName) : kNone);
    row("State", config ? GameStateName(config->GameState) : kNone);

    const Engine::SocialService* social = Engine::SocialService::Current();
    heading("SOCIAL SDK");
    // A service that is absent shows "No", the same as one that is present but not ready.
    row("Initialized", YesNo(social && social->IsInitialized()));
    row("App ID", config ? OrNone(config->SocialAppId()) : kNone);

    const Engine::AnalyticsService* analytics = Engine::AnalyticsService::Current();
    heading("ANALYTICS SERVICE");
    row("Initialized", YesNo(analytics && analytics->IsInitialized()));
    row("Game Key", OrNone(platform.AnalyticsGameKey));
    // The empty key is tested first because MaskSecret would return an empty text for it and leave
    // the row blank.
    row("Secret Key", platform.AnalyticsSecretKey.empty() ? kNone : MaskSecret(platform.AnalyticsSecretKey));

    const Engine::AttributionService* attribution = Engine::AttributionService::Current();
    heading("ATTRIBUTION SERVICE");
    // This service is asked whether it is stopped, so "Yes" here means present and not stopped.
    row("Initialized", YesNo(attribution && !attribution->IsStopped()));
    row("App Key", OrNone(platform.AttributionAppKey));
    row("App ID", OrNone(platform.AttributionAppId));
    // Layout comes last because it places just the rows that exist when it runs.
    Layout();
}

void Panel::Layout() {
    // The rows in their order under the models' parent, stacked down from where the first model sits.
    Title* title = defaultTitle.Get();
    Engine::SceneObject* parent = title ? title->Owner().Parent() : nullptr;
    if (!parent) return;
    const Engine::Vector2 top = Engine::RectTransform::Of(title->Owner()).AnchoredPosition();
    float y = top.y;
    for (const auto& child : parent->Children()) {
        if (!child->ActiveSelf()) continue;
        const Title* t = child->GetComponent<Title>();
        const Info* i = child->GetComponent<Info>();
        // Models and children that are neither kind of row are passed over without moving y, so
        // they leave no gap and the first clone lands at the height of the title model.
        if ((!t && !i) || (t && t->IsOriginal()) || (i && i->IsOriginal())) continue;
        Engine::RectTransform& rect = Engine::RectTransform::Of(*child);
        rect.SetAnchoredPosition({rect.AnchoredPosition().x, y});
        // With the model at y = -20 and rows 56 high, the rows sit at -20, -76, -132 and so on; x
        // stays as it was.
        y -= rowHeight;
    }
}

void Panel::Bind(Engine::TypeBuilder<Panel>& b) {
    b.Field("defaultTitle", &Panel::defaultTitle)
        .Field("defaultInfo", &Panel::defaultInfo)
        .Field("isActivated", &Panel::isActivated)
        .Field("rowHeight", &Panel::rowHeight)
        .Method("SetActive", &Panel::SetActive, {"_value"});
}

} // namespace VorplexTools::QuarnManager::IntegrationCheckers
