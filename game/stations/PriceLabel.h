#pragma once
// A paying station's price: the amount in its label and the picture of the resource paid beside
// it. A station whose scene gives no picture of its own gets one made under its label, from the
// resource's sprite asset ("Sprites/GoldIcon"), placed just left of the amount.
#include "game/core/CoreTypes.h"

namespace Engine {
class Image;
class Sprite;
class Text;
class World;
} // namespace Engine

class PriceLabel {
public:
    static constexpr const char* kPictureName = "PricePicture";

    // Writes `amount` into `label` and shows the picture of `type` (`sprite`, or the resource's own
    // when none) in `picture`, or in the label's own picture when `picture` is none.
    static void Write(Engine::Text* label, Engine::Image* picture, CurrencyType type, Engine::Sprite* sprite,
                      int amount);

    // The resource's sprite asset; none when it cannot be read.
    static Engine::Sprite* SpriteOf(Engine::World& world, CurrencyType type);
};
