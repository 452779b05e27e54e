/*
 * Registers the ease and loop enums, with each type's own Bind overload supplying the value names.
 */
#include "platform/tween/PlatformTweenTypes.h"

#include "platform/reflection/Reflection.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace Engine {

void RegisterPlatformTweenTypes(Registry& r) {
    Bind(r.Enum<Ease>("Ease", "Engine.Ease"));
    Bind(r.Enum<LoopType>("LoopType", "Engine.LoopType"));
}

} // namespace Engine
