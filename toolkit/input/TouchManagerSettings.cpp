/*
 * Registers each touch setting with the reflection builder under a text name, pairing the name
 * with a pointer to the member that holds the value.
 */
#include "toolkit/input/TouchManagerSettings.h"

namespace VorplexTools::TouchInput {

void TouchManagerSettings::Bind(Engine::TypeBuilder<TouchManagerSettings> b) {
    using S = TouchManagerSettings;
    // Each string is spelled exactly like its member, and the chain passes the builder from one
    // Field call to the next, so a setting added to the struct needs its own entry here.
    b.Field("useRectZone", &S::useRectZone)
        .Field("touchZoneInverse", &S::touchZoneInverse)
        .Field("touchRectArea", &S::touchRectArea)
        .Field("MaxSimultaneousTouch", &S::MaxSimultaneousTouch)
        .Field("overrideDoubleTouchMode", &S::overrideDoubleTouchMode)
        .Field("useTwoFingerTouch", &S::useTwoFingerTouch)
        .Field("useMoveType", &S::useMoveType)
        .Field("moveTypeSensitivity", &S::moveTypeSensitivity)
        .Field("useDragRestriction", &S::useDragRestriction)
        .Field("dragTreshold", &S::dragTreshold)
        .Field("TapTreshold", &S::TapTreshold)
        .Field("swipeMaxDuration", &S::swipeMaxDuration)
        .Field("swipeMinLength", &S::swipeMinLength);
}

} // namespace VorplexTools::TouchInput
