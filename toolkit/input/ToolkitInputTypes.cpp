#include "toolkit/input/ToolkitInputTypes.h"

#include "toolkit/core/singletons/ToolkitSingletonsTypes.h"
#include "toolkit/input/Direction.h"
#include "toolkit/input/MobileInputs.h"

#include "platform/reflection/Reflection.h"

namespace VorplexTools {

void RegisterToolkitInputTypes(Engine::Registry& r) {
    RegisterToolkitSingletonsTypes(r);
    Bind(r.Enum<TouchInput::Direction>("Direction", "VorplexTools.TouchInput.Direction"));
    // The tracker's tuning, for the inspector.
    using Mobile = MobileInputs::MobileInputs;
    Mobile::Bind(r.Record<Mobile>("MobileInputs", "VorplexTools.MobileInputs.MobileInputs"));
}

} // namespace VorplexTools
