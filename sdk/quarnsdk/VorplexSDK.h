#pragma once
// The publisher SDK's facade: the component on the persistent object "VorplexSDK", made by the
// bootstrap before the first scene loads, with static access to its managers.
//
//   VorplexSDK::Analytics()->GetLevel(level).ProgressionStart();
//   VorplexSDK::Advertisement()->ShowInterstitial(onDone);
//
// The accessors answer nullptr until the bootstrap has run in the current world (and after the
// SDK object is gone).
#include "sdk/quarnsdk/AdvertisementManager.h"
#include "sdk/quarnsdk/AnalyticsManager.h"

#include "platform/runtime/Component.h"
#include "platform/base/Object.h"
#include "platform/base/SharedState.h"
#include "platform/reflection/Binding.h"

namespace Engine {
class World;
}

namespace Vorplex::QuarnSDK {

class VorplexSDK : public Engine::Component {
public:
    static constexpr const char* kObjectName = "VorplexSDK";

    static VorplexSDK* Instance() { return Current().instance.Get(); }
    static Advertisement::AdvertisementManager* Advertisement() { return Current().advertisement.Get(); }
    static Analytics::AnalyticsManager* Analytics() { return Current().analytics.Get(); }

    // Before the first scene: unless an object named "VorplexSDK" exists, makes the attribution
    // destination's object, then the SDK object (which starts the advertisement manager, then the
    // analytics manager), each kept across scene loads.
    static void Bootstrap(Engine::World& world);

    static void Bind(Engine::TypeBuilder<VorplexSDK>& b);

protected:
    void Awake() override;

private:
    // One set per world.
    struct Slot {
        Engine::Weak<VorplexSDK> instance;
        Engine::Weak<Advertisement::AdvertisementManager> advertisement;
        Engine::Weak<Analytics::AnalyticsManager> analytics;
    };
    static Slot& Current() { return Engine::SharedState::Current().Get<Slot>(); }
};

} // namespace Vorplex::QuarnSDK
