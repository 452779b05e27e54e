/*
 * Fills the type registry for the game flow in one call: first the platform, core, live-ops and
 * toolkit modules it builds on, then the flow's own components. Each component is entered under a
 * name, and the builder this returns goes to the type's static Bind, which describes its members.
 * A new flow component needs its own line here as well as a Bind.
 */
#include "game/flow/GameFlowTypes.h"

#include "game/core/GameCoreTypes.h"
#include "game/flow/DebugManager.h"
#include "game/flow/DestroyGO.h"
#include "game/flow/GameManager.h"
#include "game/flow/InGame.h"
#include "game/flow/LocationLabel.h"
#include "game/flow/LocationLevel.h"
#include "game/flow/MainMenu.h"
#include "game/flow/SettingsToggles.h"
#include "game/flow/NeedsLabel.h"
#include "game/flow/Views.h"
#include "game/flow/WinCard.h"
#include "game/liveops/GameLiveopsTypes.h"

#include "platform/reflection/Reflection.h"
#include "platform/haptics/PlatformHapticsTypes.h"
#include "platform/tween/PlatformTweenTypes.h"
#include "toolkit/camera/ToolkitCameraTypes.h"
#include "toolkit/levels/ToolkitLevelsTypes.h"
#include "toolkit/menus/MenusTypes.h"

void RegisterGameFlowTypes(Engine::Registry& r) {
    // These calls bring in whole modules, so a caller that wants the game flow needs this one
    // function and not the list behind it.
    Engine::RegisterPlatformTweenTypes(r);
    Engine::RegisterPlatformHapticsTypes(r);
    RegisterGameCoreTypes(r);
    RegisterGameLiveopsTypes(r);
    VorplexTools::RegisterToolkitMenusTypes(r);
    VorplexTools::RegisterToolkitLevelsTypes(r);
    VorplexTools::RegisterToolkitCameraTypes(r);

    LocationLevel::Bind(r.Component<LocationLevel>("LocationLevel"));
    // Types in the Menus namespace pass a second, qualified name beside the short one; the global
    // types below pass the short name alone. The strings are written by hand, so renaming a class
    // does not change them.
    Menus::MainMenu::Bind(r.Component<Menus::MainMenu>("MainMenu", "Menus.MainMenu"));
    Menus::SettingsToggles::Bind(
        r.Component<Menus::SettingsToggles>("SettingsToggles", "Menus.SettingsToggles"));
    Menus::InGame::Bind(r.Component<Menus::InGame>("InGame", "Menus.InGame"));
    Menus::SuccessView::Bind(r.Component<Menus::SuccessView>("SuccessView", "Menus.SuccessView"));
    Menus::FailView::Bind(r.Component<Menus::FailView>("FailView", "Menus.FailView"));
    Menus::TestMenu::Bind(r.Component<Menus::TestMenu>("TestMenu", "Menus.TestMenu"));
    GameManager::Bind(r.Component<GameManager>("GameManager"));
    LocationLabel::Bind(r.Component<LocationLabel>("LocationLabel"));
    WinCard::Bind(r.Component<WinCard>("WinCard"));
    NeedsLabel::Bind(r.Component<NeedsLabel>("NeedsLabel"));
    DestroyGO::Bind(r.Component<DestroyGO>("DestroyGO"));
    DebugManager::Bind(r.Component<DebugManager>("DebugManager"));
    StartTestScript::Bind(r.Component<StartTestScript>("StartTestScript"));
    MenuTestScript::Bind(r.Component<MenuTestScript>("MenuTestScript"));
}
