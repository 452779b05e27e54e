#pragma once
// A test world with the services the publisher SDK talks to (preferences, analytics, attribution,
// social SDK, UI, scene files for its templates), optionally with the test ad network installed,
// and helpers to read what reached the analytics service.
#include "tests/support/TestWorld.h"

#include "sdk/SdkTypes.h"
#include "sdk/internal/VorplexInternal.h"
#include "sdk/quarnsdk/VorplexSDK.h"
#include "sdk/testads/TestAdvertisement.h"

#include "platform/analytics/AnalyticsService.h"
#include "platform/analytics/AttributionService.h"
#include "platform/analytics/SocialService.h"
#include "platform/reflection/Reflection.h"
#include "platform/prefs/Preferences.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/UISystem.h"

#include <optional>
#include <string>
#include <vector>

namespace Engine::Testing {

struct SdkWorldOptions {
    // Install the test ad network with these settings; none: no adapter, as in a normal run.
    std::optional<Vorplex::TestAds::TestAdSettings> ads{};
    // A preference file that outlives the world (a second launch); empty: the world's own.
    std::filesystem::path prefsFile{};
    std::filesystem::path assets = std::filesystem::path(PLACER_SOURCE_DIR) / "assets";
    float frameTime = 1.0f / 60.0f;
};

class SdkWorld {
public:
    explicit SdkWorld(SdkWorldOptions o = {}) : tw(o.assets, o.frameTime) {
        VorplexTools::RegisterSdkTypes(Registry::Get());
        if (o.ads)
            Vorplex::TestAds::TestAdvertisement::Install(*o.ads);
        else
            Vorplex::Internal::VorplexInternal::SetAdapterFactory({});
        prefs = o.prefsFile.empty() ? &tw->AddSystem<PreferenceSystem>(tw.world()).Store()
                                    : &tw->AddSystem<PreferenceSystem>(o.prefsFile).Store();
        analytics = &tw->AddSystem<AnalyticsService>(tw.world());
        attribution = &tw->AddSystem<AttributionService>(tw.world());
        social = &tw->AddSystem<SocialService>(tw.world());
        tw->AddSystem<UISystem>(tw.world());
        SceneLoader::Of(tw.world());
    }
    ~SdkWorld() { Vorplex::Internal::VorplexInternal::SetAdapterFactory({}); }
    SdkWorld(const SdkWorld&) = delete;
    SdkWorld& operator=(const SdkWorld&) = delete;

    void Bootstrap() { Vorplex::QuarnSDK::VorplexSDK::Bootstrap(tw.world()); }

    // "id" or "id=value" of every design event; "start:ids", "complete:ids:score", "fail:..." of
    // progression events; "ad:action:adType" of ad events.
    std::vector<std::string> Sent() const {
        std::vector<std::string> out;
        for (const AnalyticsEvent& e : analytics->Events())
            out.push_back(Describe(e));
        return out;
    }
    static std::string Describe(const AnalyticsEvent& e) {
        switch (e.type) {
        case AnalyticsEventType::Design: {
            if (!e.value) return e.id;
            std::string v = std::to_string(*e.value);
            v.erase(v.find_last_not_of('0') + 1);
            if (v.back() == '.') v.pop_back();
            return e.id + "=" + v;
        }
        case AnalyticsEventType::Progression: {
            std::string s = ProgressionStatusName(e.status);
            for (const auto& id : e.ids)
                s += ":" + id;
            if (e.score) s += ":" + std::to_string(*e.score);
            return s;
        }
        case AnalyticsEventType::Ad:
            return std::string("ad:") + AdActionName(e.action) + ":" + AdTypeName(e.adType);
        }
        return {};
    }

    TestWorld tw;
    PreferenceStore* prefs = nullptr;
    AnalyticsService* analytics = nullptr;
    AttributionService* attribution = nullptr;
    SocialService* social = nullptr;
};

} // namespace Engine::Testing
