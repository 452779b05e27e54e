/*
 * Fills the registry with what the input toolkit exposes to reflection. The singleton and platform
 * UI registrations run first, then the enumerations, the settings record and the components, and
 * the single-finger tracker last. Types with a Bind of their own list their members there; the
 * other enumerations are spelled out here.
 */
#include "toolkit/input/ToolkitInputTypes.h"

#include "toolkit/core/singletons/ToolkitSingletonsTypes.h"
#include "toolkit/input/BaseTouchInput.h"
#include "toolkit/input/Direction.h"
#include "toolkit/input/MobileInputs.h"
#include "toolkit/input/TouchInputHandler.h"
#include "toolkit/input/TouchManager.h"
#include "toolkit/input/TouchManagerSettings.h"

#include "platform/reflection/Reflection.h"
#include "platform/ui/UITypes.h"

namespace VorplexTools {

void RegisterToolkitInputTypes(Engine::Registry& r) {
    // RegisterToolkitStateMachinesTypes makes this call as well, so a registry handed to both
    // receives it twice.
    RegisterToolkitSingletonsTypes(r);
    Engine::RegisterPlatformUITypes(r);
    using namespace TouchInput;
    // The using-directive above makes this the free Bind declared beside Direction.
    Bind(r.Enum<Direction>("Direction", "VorplexTools.TouchInput.Direction"));
    r.Enum<TouchState>("TouchState", "VorplexTools.TouchInput.TouchState")
        .Value("NONE", TouchState::NONE)
        .Value("SINGLE", TouchState::SINGLE)
        .Value("DOUBLE", TouchState::DOUBLE);
    r.Enum<TouchMoveType>("TouchMoveType", "VorplexTools.TouchInput.TouchMoveType")
        .Value("None", TouchMoveType::None)
        .Value("Up", TouchMoveType::Up)
        .Value("Down", TouchMoveType::Down)
        .Value("Right", TouchMoveType::Right)
        .Value("Left", TouchMoveType::Left);
    r.Enum<CursorMode>("CursorMode", "VorplexTools.TouchInput.CursorMode")
        .Value("NAV3D", CursorMode::NAV3D)
        .Value("MENU", CursorMode::MENU);
    TouchManagerSettings::Bind(r.Record<TouchManagerSettings>(
        "TouchManagerSettings", "VorplexTools.TouchInput.TouchManagerSettings"));
    TouchInputHandler::Bind(
        r.Component<TouchInputHandler>("TouchInputHandler", "VorplexTools.TouchInput.TouchInputHandler"));
    // Its pure virtual hooks rule out creating it directly.
    r.Component<BaseTouchInput>("BaseTouchInput", "VorplexTools.TouchInput.BaseTouchInput").Abstract();

    // The single-finger tracker's tuning, for the inspector.
    using Mobile = MobileInputs::MobileInputs;
    // The class has only static members, so these fields refer to shared values and not to an
    // instance.
    Mobile::Bind(r.Record<Mobile>("MobileInputs", "VorplexTools.MobileInputs.MobileInputs"));
}

} // namespace VorplexTools
