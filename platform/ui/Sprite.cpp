#include "platform/ui/Sprite.h"

#include "platform/reflection/Reflection.h"

namespace Engine {

void Sprite::Bind(Engine::TypeBuilder<Sprite>& b) {
    b.Field("texture", &Sprite::texture)
        .Field("rect", &Sprite::rect)
        .Field("pivot", &Sprite::pivot)
        .Field("pixelsPerUnit", &Sprite::pixelsPerUnit)
        .Field("border", &Sprite::border);
}

} // namespace Engine
