/*
 * Writes a price as text and shows the matching resource picture with it. A picture given by the
 * scene only has its sprite set, while without one a child image is found or built under the label
 * and moved into place on each call. A sprite passed in wins over the one loaded by resource type.
 */
#include "game/stations/PriceLabel.h"

#include "game/core/AmountText.h"
#include "platform/resources/ResourceStore.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

#include <string>

using namespace Engine;

namespace {
const char* AssetName(CurrencyType type) {
    switch (type) {
    case CurrencyType::NUGGET: return "Sprites/NuggetIcon";
    case CurrencyType::GOLD: return "Sprites/GoldIcon";
    case CurrencyType::MONEY: return "Sprites/MoneyIcon";
    case CurrencyType::JEWELRY: return "Sprites/JewelryIcon";
    case CurrencyType::DIRT: return "Sprites/DirtIcon";
    }
    return "";
}

// The label's own picture, made the first time.
Image* OwnPicture(Text& label) {
    SceneObject& owner = label.Owner();
    // Later writes find the child by its name, so a label keeps reusing the picture built for it.
    if (SceneObject* found = owner.FindChild(PriceLabel::kPictureName))
        if (Image* image = found->GetComponent<Image>()) return image;
    SceneObject* o = owner.GetWorld().CreateObject(PriceLabel::kPictureName, &owner);
    auto* rect = o->AddComponent<RectTransform>();
    const float side = static_cast<float>(label.fontSize);
    rect->SetSizeDelta({side, side});
    Image* image = o->AddComponent<Image>();
    image->raycastTarget = false;
    image->preserveAspect = true;
    return image;
}
} // namespace

Sprite* PriceLabel::SpriteOf(World& world, CurrencyType type) {
    std::string error;
    return world.Resources().Load<Sprite>(AssetName(type), &error);
}

void PriceLabel::Write(Text* label, Image* picture, CurrencyType type, Sprite* sprite, int amount) {
    if (!label) return;
    const std::string text = AmountText(amount);
    label->SetText(text);
    Image* image = picture ? picture : OwnPicture(*label);
    if (!image) return;
    image->sprite = sprite ? sprite : SpriteOf(label->GetWorld(), type);
    if (picture) return;
    // Just left of the centred amount: digits are about 0.55 of the font size wide.
    const float side = static_cast<float>(label->fontSize);
    // Worked out again on each write, since the text's length changes: three characters at font
    // size 40 give a half width of 33, so the picture goes to x = -33 - 24 = -57.
    const float halfText = 0.55f * side * static_cast<float>(text.size()) / 2;
    if (auto* rect = image->Owner().GetComponent<RectTransform>())
        rect->SetAnchoredPosition({-halfText - side * 0.6f, 0});
}
