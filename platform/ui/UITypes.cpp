#include "platform/ui/UITypes.h"

#include "platform/reflection/Reflection.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/PointerRaycaster.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace Engine {

void RegisterPlatformUITypes(Registry& r) {

    r.Component<UIBehaviour>("UIBehaviour", "Engine.UIBehaviour").Abstract();
    r.Component<RectTransform>("RectTransform", "Engine.RectTransform")
        .Base<UIBehaviour>()
        .Field("anchorMin", &RectTransform::anchorMin_)
        .Field("anchorMax", &RectTransform::anchorMax_)
        .Field("pivot", &RectTransform::pivot_)
        .Field("anchoredPosition", &RectTransform::anchoredPosition_)
        .Field("sizeDelta", &RectTransform::sizeDelta_);

    r.Enum<RenderMode>("RenderMode", "Engine.RenderMode")
        .Value("ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay)
        .Value("ScreenSpaceCamera", RenderMode::ScreenSpaceCamera)
        .Value("WorldSpace", RenderMode::WorldSpace);
    r.Component<Canvas>("Canvas", "Engine.Canvas")
        .Base<UIBehaviour>()
        .Field("renderMode", &Canvas::renderMode)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("overrideSorting", &Canvas::overrideSorting)
        .Field("scaleFactor", &Canvas::scaleFactor);

    r.Enum<CanvasScaler::ScaleMode>("CanvasScalerScaleMode", "Engine.CanvasScaler.ScaleMode")
        .Value("ConstantPixelSize", CanvasScaler::ScaleMode::ConstantPixelSize)
        .Value("ScaleWithScreenSize", CanvasScaler::ScaleMode::ScaleWithScreenSize)
        .Value("ConstantPhysicalSize", CanvasScaler::ScaleMode::ConstantPhysicalSize);
    r.Enum<CanvasScaler::ScreenMatchMode>("CanvasScalerScreenMatchMode",
                                          "Engine.CanvasScaler.ScreenMatchMode")
        .Value("MatchWidthOrHeight", CanvasScaler::ScreenMatchMode::MatchWidthOrHeight)
        .Value("Expand", CanvasScaler::ScreenMatchMode::Expand)
        .Value("Shrink", CanvasScaler::ScreenMatchMode::Shrink);
    r.Enum<CanvasScaler::Unit>("CanvasScalerUnit", "Engine.CanvasScaler.Unit")
        .Value("Centimeters", CanvasScaler::Unit::Centimeters)
        .Value("Millimeters", CanvasScaler::Unit::Millimeters)
        .Value("Inches", CanvasScaler::Unit::Inches)
        .Value("Points", CanvasScaler::Unit::Points)
        .Value("Picas", CanvasScaler::Unit::Picas);
    r.Component<CanvasScaler>("CanvasScaler", "Engine.CanvasScaler")
        .Base<UIBehaviour>()
        .Field("uiScaleMode", &CanvasScaler::uiScaleMode)
        .Field("scaleFactor", &CanvasScaler::scaleFactor)
        .Field("referenceResolution", &CanvasScaler::referenceResolution)
        .Field("screenMatchMode", &CanvasScaler::screenMatchMode)
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
        .Field("physicalUnit", &CanvasScaler::physicalUnit)
        .Field("fallbackScreenDPI", &CanvasScaler::fallbackScreenDPI)
        .Field("defaultSpriteDPI", &CanvasScaler::defaultSpriteDPI)
        .Field("referencePixelsPerUnit", &CanvasScaler::referencePixelsPerUnit);

    r.Component<CanvasGroup>("CanvasGroup", "Engine.CanvasGroup")
        .Base<UIBehaviour>()
        .Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
    r.Component<PointerRaycaster>("PointerRaycaster", "Engine.PointerRaycaster").Base<UIBehaviour>();

    r.Asset<Sprite>("Sprite", "Engine.Sprite")
        .Field("texture", &Sprite::texture)
        .Field("rect", &Sprite::rect)
        .Field("pivot", &Sprite::pivot)
        .Field("pixelsPerUnit", &Sprite::pixelsPerUnit)
        .Field("border", &Sprite::border);

    r.Component<Graphic>("Graphic", "Engine.Graphic")
        .Base<UIBehaviour>()
        .Abstract()
        .Field("color", &Graphic::color)
        .Field("raycastTarget", &Graphic::raycastTarget);
    r.Enum<Image::Type>("ImageType", "Engine.Image.Type")
        .Value("Simple", Image::Type::Simple)
        .Value("Sliced", Image::Type::Sliced)
        .Value("Tiled", Image::Type::Tiled)
        .Value("Filled", Image::Type::Filled);
    r.Enum<Image::FillMethod>("ImageFillMethod", "Engine.Image.FillMethod")
        .Value("Horizontal", Image::FillMethod::Horizontal)
        .Value("Vertical", Image::FillMethod::Vertical)
        .Value("Radial90", Image::FillMethod::Radial90)
        .Value("Radial180", Image::FillMethod::Radial180)
        .Value("Radial360", Image::FillMethod::Radial360);
    r.Component<Image>("Image", "Engine.Image")
        .Base<Graphic>()
        .Field("sprite", &Image::sprite)
        .Field("type", &Image::type)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillAmount", &Image::fillAmount_)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("preserveAspect", &Image::preserveAspect);

    r.Enum<TextAnchor>("TextAnchor", "Engine.TextAnchor")
        .Value("UpperLeft", TextAnchor::UpperLeft)
        .Value("UpperCenter", TextAnchor::UpperCenter)
        .Value("UpperRight", TextAnchor::UpperRight)
        .Value("MiddleLeft", TextAnchor::MiddleLeft)
        .Value("MiddleCenter", TextAnchor::MiddleCenter)
        .Value("MiddleRight", TextAnchor::MiddleRight)
        .Value("LowerLeft", TextAnchor::LowerLeft)
        .Value("LowerCenter", TextAnchor::LowerCenter)
        .Value("LowerRight", TextAnchor::LowerRight);
    r.Enum<FontStyle>("FontStyle", "Engine.FontStyle")
        .Value("Normal", FontStyle::Normal)
        .Value("Bold", FontStyle::Bold)
        .Value("Italic", FontStyle::Italic)
        .Value("BoldAndItalic", FontStyle::BoldAndItalic);
    r.Component<Text>("Text", "Engine.Text")
        .Base<Graphic>()
        .Field("text", &Text::text)
        .Field("font", &Text::font)
        .Field("fontSize", &Text::fontSize)
        .Field("fontStyle", &Text::fontStyle)
        .Field("alignment", &Text::alignment)
        .Field("richText", &Text::richText);

    r.Component<Selectable>("Selectable", "Engine.Selectable")
        .Base<UIBehaviour>()
        .Field("interactable", &Selectable::interactable);
    r.Component<Button>("Button", "Engine.Button").Base<Selectable>().Method("Press", &Button::Press);

    r.Component<ToggleGroup>("ToggleGroup", "Engine.ToggleGroup")
        .Base<UIBehaviour>()
        .Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
    r.Component<Toggle>("Toggle", "Engine.Toggle")
        .Base<Selectable>()
        .Field("isOn", &Toggle::isOn_)
        .Field("graphic", &Toggle::graphic)
        .Field("group", &Toggle::group);

    r.Enum<Slider::Direction>("SliderDirection", "Engine.Slider.Direction")
        .Value("LeftToRight", Slider::Direction::LeftToRight)
        .Value("RightToLeft", Slider::Direction::RightToLeft)
        .Value("BottomToTop", Slider::Direction::BottomToTop)
        .Value("TopToBottom", Slider::Direction::TopToBottom);
    r.Component<Slider>("Slider", "Engine.Slider")
        .Base<Selectable>()
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Field("direction", &Slider::direction)
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("value", &Slider::value_);

    r.Record<DropdownOption>("DropdownOption", "Engine.DropdownOption")
        .Field("text", &DropdownOption::text)
        .Field("image", &DropdownOption::image);
    r.Component<Dropdown>("Dropdown", "Engine.Dropdown")
        .Base<Selectable>()
        .Field("options", &Dropdown::options)
        .Field("captionText", &Dropdown::captionText)
        .Field("value", &Dropdown::value_);

    r.Enum<InputField::ContentType>("InputFieldContentType", "Engine.InputField.ContentType")
        .Value("Standard", InputField::ContentType::Standard)
        .Value("IntegerNumber", InputField::ContentType::IntegerNumber)
        .Value("DecimalNumber", InputField::ContentType::DecimalNumber)
        .Value("Alphanumeric", InputField::ContentType::Alphanumeric);
    r.Component<InputField>("InputField", "Engine.InputField")
        .Base<Selectable>()
        .Field("textComponent", &InputField::textComponent)
        .Field("placeholder", &InputField::placeholder)
        .Field("contentType", &InputField::contentType)
        .Field("characterLimit", &InputField::characterLimit)
        .Field("readOnly", &InputField::readOnly)
        .Field("text", &InputField::text_);
}

} // namespace Engine
