#include "toolkit/input/ToolkitInputTypes.h"

#include "toolkit/core/singletons/ToolkitSingletonsTypes.h"
#include "toolkit/input/Direction.h"
#include "toolkit/input/MobileInputs.h"

#include "platform/reflection/Reflection.h"

namespace VorplexTools {

void RegisterToolkitInputTypes(Engine::Registry& r) {
    RegisterToolkitSingletonsTypes(r);
    r.Enum<TouchInput::Direction>("Direction", "VorplexTools.TouchInput.Direction")
        .Value("UP", TouchInput::Direction::UP)
        .Value("RIGHT", TouchInput::Direction::RIGHT)
        .Value("DOWN", TouchInput::Direction::DOWN)
        .Value("LEFT", TouchInput::Direction::LEFT);
    // The tracker's tuning, for the inspector.
    using Mobile = MobileInputs::MobileInputs;
    r.Record<Mobile>("MobileInputs", "VorplexTools.MobileInputs.MobileInputs")
        .StaticField("log", &Mobile::log)
        .StaticField("swipeMaxDuration", &Mobile::swipeMaxDuration)
        .StaticField("swipeMinLength", &Mobile::swipeMinLength);
}

} // namespace VorplexTools
