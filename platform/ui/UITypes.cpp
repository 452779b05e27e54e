/*
 * Enters the UI layer's types into the registry in one ordered list. Each entry gives a short and
 * a dotted name, and the builder that comes back goes to the type's Bind function, which adds its
 * base, fields or values.
 */
#include "platform/ui/UITypes.h"

#include "platform/reflection/Reflection.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/FloatingJoystick.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/PersistentCall.h"
#include "platform/ui/PointerRaycaster.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace Engine {

void RegisterPlatformUITypes(Registry& r) {
    // UIBehaviour, Graphic and Selectable stand ahead of types such as Text and Toggle that name
    // them as their base, and enums ahead of the components whose fields use them. A new type fits
    // in by the same order.
    r.Component<UIBehaviour>("UIBehaviour", "Engine.UIBehaviour").Abstract();
    RectTransform::Bind(r.Component<RectTransform>("RectTransform", "Engine.RectTransform"));
    Bind(r.Enum<RenderMode>("RenderMode", "Engine.RenderMode"));
    Canvas::Bind(r.Component<Canvas>("Canvas", "Engine.Canvas"));
    // The overload of Bind is picked by the builder's template argument, so one class can bind its
    // nested enums and itself under a single name.
    CanvasScaler::Bind(
        r.Enum<CanvasScaler::ScaleMode>("CanvasScalerScaleMode", "Engine.CanvasScaler.ScaleMode"));
    CanvasScaler::Bind(r.Enum<CanvasScaler::ScreenMatchMode>("CanvasScalerScreenMatchMode",
                                                             "Engine.CanvasScaler.ScreenMatchMode"));
    CanvasScaler::Bind(r.Enum<CanvasScaler::Unit>("CanvasScalerUnit", "Engine.CanvasScaler.Unit"));
    CanvasScaler::Bind(r.Component<CanvasScaler>("CanvasScaler", "Engine.CanvasScaler"));
    CanvasGroup::Bind(r.Component<CanvasGroup>("CanvasGroup", "Engine.CanvasGroup"));
    // With no fields to bind, the raycaster only has its base set, right here.
    r.Component<PointerRaycaster>("PointerRaycaster", "Engine.PointerRaycaster").Base<UIBehaviour>();
    Sprite::Bind(r.Asset<Sprite>("Sprite", "Engine.Sprite"));
    Graphic::Bind(r.Component<Graphic>("Graphic", "Engine.Graphic"));
    Image::Bind(r.Enum<Image::Type>("ImageType", "Engine.Image.Type"));
    Image::Bind(r.Enum<Image::FillMethod>("ImageFillMethod", "Engine.Image.FillMethod"));
    Image::Bind(r.Component<Image>("Image", "Engine.Image"));
    // These enums live at namespace level, so their Bind is a free function rather than a static
    // member.
    Bind(r.Enum<TextAnchor>("TextAnchor", "Engine.TextAnchor"));
    Bind(r.Enum<FontStyle>("FontStyle", "Engine.FontStyle"));
    Text::Bind(r.Component<Text>("Text", "Engine.Text"));
    Selectable::Bind(r.Component<Selectable>("Selectable", "Engine.Selectable"));
    PersistentCall::Bind(r.Record<PersistentCall>("PersistentCall", "Engine.PersistentCall"));
    Button::Bind(r.Component<Button>("Button", "Engine.Button"));
    // The group comes before Toggle, whose bound `group` field refers to it.
    ToggleGroup::Bind(r.Component<ToggleGroup>("ToggleGroup", "Engine.ToggleGroup"));
    Toggle::Bind(r.Component<Toggle>("Toggle", "Engine.Toggle"));
    Slider::Bind(r.Enum<Slider::Direction>("SliderDirection", "Engine.Slider.Direction"));
    Slider::Bind(r.Component<Slider>("Slider", "Engine.Slider"));
    DropdownOption::Bind(r.Record<DropdownOption>("DropdownOption", "Engine.DropdownOption"));
    Dropdown::Bind(r.Component<Dropdown>("Dropdown", "Engine.Dropdown"));
    InputField::Bind(
        r.Enum<InputField::ContentType>("InputFieldContentType", "Engine.InputField.ContentType"));
    InputField::Bind(r.Component<InputField>("InputField", "Engine.InputField"));
    FloatingJoystick::Bind(r.Component<FloatingJoystick>("FloatingJoystick", "Engine.FloatingJoystick"));
}

} // namespace Engine
