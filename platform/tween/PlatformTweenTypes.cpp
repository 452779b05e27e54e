#include "platform/tween/PlatformTweenTypes.h"

#include "platform/reflection/Reflection.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace Engine {

void RegisterPlatformTweenTypes(Registry& r) {
    r.Enum<Ease>("Ease", "Engine.Ease")
        .Value("Linear", Ease::Linear)
        .Value("InSine", Ease::InSine)
        .Value("OutSine", Ease::OutSine)
        .Value("InOutSine", Ease::InOutSine)
        .Value("InQuad", Ease::InQuad)
        .Value("OutQuad", Ease::OutQuad)
        .Value("InOutQuad", Ease::InOutQuad)
        .Value("InCubic", Ease::InCubic)
        .Value("OutCubic", Ease::OutCubic)
        .Value("InOutCubic", Ease::InOutCubic);
    r.Enum<LoopType>("LoopType", "Engine.LoopType")
        .Value("Restart", LoopType::Restart)
        .Value("Yoyo", LoopType::Yoyo)
        .Value("Incremental", LoopType::Incremental);
}

} // namespace Engine
