#include "platform/haptics/PlatformHapticsTypes.h"

#include "platform/reflection/Reflection.h"
#include "platform/haptics/HapticsService.h"

namespace Engine {

void RegisterPlatformHapticsTypes(Registry& r) {
    r.Enum<HapticType>("HapticType", "Engine.HapticType")
        .Value("LightImpact", HapticType::LightImpact)
        .Value("MediumImpact", HapticType::MediumImpact)
        .Value("HeavyImpact", HapticType::HeavyImpact)
        .Value("Success", HapticType::Success);
}

} // namespace Engine
