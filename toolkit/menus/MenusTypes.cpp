/*
 * Enters the menu toolkit's types in the reflection registry, through one function that first
 * registers the singleton, UI and animation types they build on. For nearly every type, the
 * registry call returns a builder for a short and a full name, and the type's own Bind fills that
 * builder with its fields. Value types are entered ahead of the types that hold them.
 */
#include "toolkit/menus/MenusTypes.h"

#include "platform/animation/AnimationTypes.h"
#include "platform/reflection/Reflection.h"
#include "platform/ui/UITypes.h"
#include "toolkit/core/singletons/ToolkitSingletonsTypes.h"
#include "toolkit/menus/Animator.h"
#include "toolkit/menus/Body.h"
#include "toolkit/menus/Fade.h"
#include "toolkit/menus/LandscapeLayout.h"
#include "toolkit/menus/Menu.h"
#include "toolkit/menus/MenuManager.h"
#include "toolkit/menus/MenuVisibility.h"
#include "toolkit/menus/Move.h"
#include "toolkit/menus/MoveAndFade.h"
#include "toolkit/menus/NewCanvasSettings.h"
#include "toolkit/menus/NewMenuSettings.h"
#include "toolkit/menus/Pop.h"
#include "toolkit/menus/SafeArea.h"
#include "toolkit/menus/Scale.h"
#include "toolkit/menus/Wait.h"

namespace VorplexTools {

using namespace Menus;

void RegisterToolkitMenusTypes(Engine::Registry& r) {
    // These come first because the menu types lean on them: MenuManager derives from Singleton,
    // Fade holds an AnimationCurve, and LandscapeLayout::Bind names UIBehaviour as its base.
    RegisterToolkitSingletonsTypes(r);
    Engine::RegisterPlatformUITypes(r);
    Engine::RegisterPlatformAnimationTypes(r);
    // ---------------------------------------------------------------- transitions
    // Abstract, so never named in data; the short name "Transition" is the camera blends'.
    r.Asset<Transition>("MenuTransition", "VorplexTools.Menus.Transition").Abstract();
    Fade::Bind(r.Asset<Fade>("Fade", "VorplexTools.Menus.Fade"));
    Move::Bind(r.Asset<Move>("Move", "VorplexTools.Menus.Move"));
    Scale::Bind(r.Asset<Scale>("Scale", "VorplexTools.Menus.Scale"));
    // A plain value held inside an asset is a Record rather than an Asset, and it is registered
    // before its holder.
    MoveFadeProperties::Bind(
        r.Record<MoveFadeProperties>("MoveFadeProperties", "VorplexTools.Menus.MoveFadeProperties"));
    MoveAndFade::Bind(r.Asset<MoveAndFade>("MoveAndFade", "VorplexTools.Menus.MoveAndFade"));
    PopProperties::Bind(r.Record<PopProperties>("PopProperties", "VorplexTools.Menus.PopProperties"));
    Pop::Bind(r.Asset<Pop>("Pop", "VorplexTools.Menus.Pop"));
    Wait::Bind(r.Asset<Wait>("Wait", "VorplexTools.Menus.Wait"));
    // Animator has two Bind overloads; the builder's type selects the one for the enum here and
    // the one for the class below.
    Animator::Bind(
        r.Enum<Animator::ParameterTypes>("ParameterTypes", "VorplexTools.Menus.Animator.ParameterTypes"));
    Animator::Bind(r.Asset<Animator>("Animator", "VorplexTools.Menus.Animator"));
    // ---------------------------------------------------------------- menus
    Menu::Bind(r.Enum<Menu::States>("MenuStates", "VorplexTools.Menus.Menu.States"));
    Body::Bind(r.Component<Body>("Body", "VorplexTools.Menus.Body"));
    // Same overload choice as for Animator: this builder is for the component, the one above for
    // its States enum, whose short name MenuStates differs from the C++ name.
    Menu::Bind(r.Component<Menu>("Menu", "VorplexTools.Menus.Menu"));
    MenuVisibility::Bind(r.Component<MenuVisibility>("MenuVisibility", "VorplexTools.Menus.MenuVisibility"));
    // Registered before MenuManager, which keeps a MenuList by value as an editor-set field.
    MenuList::Bind(r.Record<MenuList>("MenuList", "VorplexTools.Menus.MenuList"));
    MenuManager::Bind(r.Component<MenuManager>("MenuManager", "VorplexTools.Menus.MenuManager"));
    // ---------------------------------------------------------------- safe area and settings
    SafeArea::Bind(r.Component<SafeArea>("SafeArea", "VorplexTools.Menus.SafeArea"));
    // The three layout types show the kinds side by side: the placement is a Record, the data
    // holding a vector of them an Asset, and the behaviour pointing to that data a Component.
    LandscapePlacement::Bind(
        r.Record<LandscapePlacement>("LandscapePlacement", "VorplexTools.Menus.LandscapePlacement"));
    LandscapeLayoutData::Bind(
        r.Asset<LandscapeLayoutData>("LandscapeLayoutData", "VorplexTools.Menus.LandscapeLayoutData"));
    LandscapeLayout::Bind(r.Component<LandscapeLayout>("LandscapeLayout", "VorplexTools.Menus.LandscapeLayout"));
    NewCanvasSettings::Bind(
        r.Asset<NewCanvasSettings>("NewCanvasSettings", "VorplexTools.Menus.NewCanvasSettings"));
    NewMenuSettings::Bind(r.Asset<NewMenuSettings>("NewMenuSettings", "VorplexTools.Menus.NewMenuSettings"));
}

} // namespace VorplexTools
