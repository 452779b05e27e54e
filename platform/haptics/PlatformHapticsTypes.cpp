/*
 * Creates the HapticType enum entry in a registry and lets Bind fill in its values.
 */
#include "platform/haptics/PlatformHapticsTypes.h"

#include "platform/reflection/Reflection.h"
#include "platform/haptics/HapticsService.h"

namespace Engine {

void RegisterPlatformHapticsTypes(Registry& r) {
    Bind(r.Enum<HapticType>("HapticType", "Engine.HapticType"));
}

} // namespace Engine
