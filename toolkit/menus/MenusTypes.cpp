#include "toolkit/menus/MenusTypes.h"

#include "platform/animation/AnimationTypes.h"
#include "platform/reflection/Reflection.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UITypes.h"
#include "toolkit/core/singletons/ToolkitSingletonsTypes.h"
#include "toolkit/menus/Animator.h"
#include "toolkit/menus/Body.h"
#include "toolkit/menus/Fade.h"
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
    RegisterToolkitSingletonsTypes(r);
    Engine::RegisterPlatformUITypes(r);
    Engine::RegisterPlatformAnimationTypes(r);

    // ---------------------------------------------------------------- transitions
    // Abstract, so never named in data; the short name "Transition" is the camera blends'.
    r.Asset<Transition>("MenuTransition", "VorplexTools.Menus.Transition").Abstract();
    r.Asset<Fade>("Fade", "VorplexTools.Menus.Fade")
        .Base<Transition>()
        .Field("_duration", &Fade::_duration)
        .Field("_fromAlpha", &Fade::_fromAlpha)
        .Field("_toAlpha", &Fade::_toAlpha)
        .Field("_curve", &Fade::_curve);
    r.Asset<Move>("Move", "VorplexTools.Menus.Move")
        .Base<Transition>()
        .Field("_duration", &Move::_duration)
        .Field("_curve", &Move::_curve)
        .Field("_from", &Move::_from)
        .Field("_to", &Move::_to);
    r.Asset<Scale>("Scale", "VorplexTools.Menus.Scale")
        .Base<Transition>()
        .Field("_duration", &Scale::_duration)
        .Field("_curve", &Scale::_curve)
        .Field("_from", &Scale::_from)
        .Field("_to", &Scale::_to);
    r.Record<MoveFadeProperties>("MoveFadeProperties", "VorplexTools.Menus.MoveFadeProperties")
        .Field("FromAlpha", &MoveFadeProperties::FromAlpha)
        .Field("ToAlpha", &MoveFadeProperties::ToAlpha)
        .Field("FadeDelay", &MoveFadeProperties::FadeDelay)
        .Field("FadeDuration", &MoveFadeProperties::FadeDuration)
        .Field("FadeCurve", &MoveFadeProperties::FadeCurve)
        .Field("MoveDelay", &MoveFadeProperties::MoveDelay)
        .Field("MoveDuration", &MoveFadeProperties::MoveDuration)
        .Field("MoveCurve", &MoveFadeProperties::MoveCurve)
        .Field("FromPosition", &MoveFadeProperties::FromPosition)
        .Field("ToPosition", &MoveFadeProperties::ToPosition);
    r.Asset<MoveAndFade>("MoveAndFade", "VorplexTools.Menus.MoveAndFade")
        .Base<Transition>()
        .Field("_moveFadeProperties", &MoveAndFade::_moveFadeProperties);
    r.Record<PopProperties>("PopProperties", "VorplexTools.Menus.PopProperties")
        .Field("FromAlpha", &PopProperties::FromAlpha)
        .Field("ToAlpha", &PopProperties::ToAlpha)
        .Field("FadeDelay", &PopProperties::FadeDelay)
        .Field("FadeDuration", &PopProperties::FadeDuration)
        .Field("FadeCurve", &PopProperties::FadeCurve)
        .Field("ScaleDelay", &PopProperties::ScaleDelay)
        .Field("ScaleDuration", &PopProperties::ScaleDuration)
        .Field("ScaleCurve", &PopProperties::ScaleCurve)
        .Field("FromScale", &PopProperties::FromScale)
        .Field("ToScale", &PopProperties::ToScale);
    r.Asset<Pop>("Pop", "VorplexTools.Menus.Pop")
        .Base<Transition>()
        .Field("_popProperties", &Pop::_popProperties);
    r.Asset<Wait>("Wait", "VorplexTools.Menus.Wait").Base<Transition>().Field("duration", &Wait::duration);
    r.Enum<Animator::ParameterTypes>("ParameterTypes", "VorplexTools.Menus.Animator.ParameterTypes")
        .Value("Float", Animator::ParameterTypes::Float)
        .Value("Int", Animator::ParameterTypes::Int)
        .Value("Bool", Animator::ParameterTypes::Bool)
        .Value("Trigger", Animator::ParameterTypes::Trigger);
    r.Asset<Animator>("Animator", "VorplexTools.Menus.Animator")
        .Base<Transition>()
        .Field("duration", &Animator::duration)
        .Field("parameterType", &Animator::parameterType)
        .Field("parameterName", &Animator::parameterName)
        .Field("parameterValueFloat", &Animator::parameterValueFloat)
        .Field("parameterValueInt", &Animator::parameterValueInt)
        .Field("parameterValueBool", &Animator::parameterValueBool);

    // ---------------------------------------------------------------- menus
    r.Enum<Menu::States>("MenuStates", "VorplexTools.Menus.Menu.States")
        .Value("NotInit", Menu::States::NotInit)
        .Value("Hidden", Menu::States::Hidden)
        .Value("Hide", Menu::States::Hide)
        .Value("Shown", Menu::States::Shown)
        .Value("Show", Menu::States::Show);
    r.Component<Body>("Body", "VorplexTools.Menus.Body")
        .Field("rectTransform", &Body::rectTransform)
        .Field("canvasGroup", &Body::canvasGroup);
    r.Component<Menu>("Menu", "VorplexTools.Menus.Menu")
        .Field("state", &Menu::state)
        .Field("transitionIn", &Menu::transitionIn)
        .Field("transitionOut", &Menu::transitionOut)
        .Field("showAtInit", &Menu::showAtInit)
        .Field("body", &Menu::body)
        .Field("overrideCanvasGroup", &Menu::overrideCanvasGroup)
        .Field("invisibleMode", &Menu::invisibleMode);
    r.Component<MenuVisibility>("MenuVisibility", "VorplexTools.Menus.MenuVisibility")
        .Field("InInvisibleList", &MenuVisibility::InInvisibleList);
    r.Record<MenuList>("MenuList", "VorplexTools.Menus.MenuList")
        .Field("failView", &MenuList::failView)
        .Field("inGame", &MenuList::inGame)
        .Field("mainMenu", &MenuList::mainMenu)
        .Field("successView", &MenuList::successView)
        .Field("testMenu", &MenuList::testMenu);
    r.Component<MenuManager>("MenuManager", "VorplexTools.Menus.MenuManager")
        .Base<Singleton<MenuManager>>()
        .Attribute(SingletonAttribute(DontDestroyOnLoadMode::Enable, MultipleInstanceMode::Replace,
                                      AutoCreateMode::Disable, DestroyMode::SceneObject))
        .Field("transitionIn", &MenuManager::transitionIn)
        .Field("transitionOut", &MenuManager::transitionOut)
        .Field("menuList", &MenuManager::menuList);

    // ---------------------------------------------------------------- safe area and settings
    r.Component<SafeArea>("SafeArea", "VorplexTools.Menus.SafeArea")
        .Base<Engine::UIBehaviour>()
        .Field("usingAdsHeight", &SafeArea::usingAdsHeight);
    r.Asset<NewCanvasSettings>("NewCanvasSettings", "VorplexTools.Menus.NewCanvasSettings")
        .Field("renderMode", &NewCanvasSettings::renderMode)
        .Field("scaleMode", &NewCanvasSettings::scaleMode)
        .Field("scaleFactor", &NewCanvasSettings::scaleFactor)
        .Field("referenceResolution", &NewCanvasSettings::referenceResolution)
        .Field("screenMatchMode", &NewCanvasSettings::screenMatchMode)
        .Field("matchWidthOrHeight", &NewCanvasSettings::matchWidthOrHeight)
        .Field("physicalUnit", &NewCanvasSettings::physicalUnit)
        .Field("fallbackScreenDPI", &NewCanvasSettings::fallbackScreenDPI)
        .Field("defaultSpriteDPI", &NewCanvasSettings::defaultSpriteDPI)
        .Field("referencePixelsPerUnit", &NewCanvasSettings::referencePixelsPerUnit);
    r.Asset<NewMenuSettings>("NewMenuSettings", "VorplexTools.Menus.NewMenuSettings")
        .Field("addToMenuList", &NewMenuSettings::addToMenuList)
        .Field("createScript", &NewMenuSettings::createScript)
        .Field("createTemplate", &NewMenuSettings::createTemplate)
        .Field("addSafeArea", &NewMenuSettings::addSafeArea)
        .Field("menuListFolder", &NewMenuSettings::menuListFolder)
        .Field("scriptFolder", &NewMenuSettings::scriptFolder)
        .Field("templateFolder", &NewMenuSettings::templateFolder);
}

} // namespace VorplexTools
