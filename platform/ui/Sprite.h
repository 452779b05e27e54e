#pragma once
// A picture for images: a region of a texture file, with its pivot and pixel density. Read from a
// file of the assets folder, it must name a PNG file there that holds its rectangle.
#include "platform/base/Math.h"
#include "platform/reflection/Binding.h"
#include "platform/resources/DataAsset.h"

#include <string>

namespace Engine {

class Sprite : public DataAsset {
public:
    static void Bind(Engine::TypeBuilder<Sprite>& b);
    std::string texture;       // image file under assets/, for the renderer
    Rect rect{0, 0, 100, 100}; // region of the texture, in pixels
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100;
    Vector4 border{0, 0, 0, 0}; // left, bottom, right, top: the fixed edges of a sliced picture

    void Validate(ReadContext& ctx) override;
};

} // namespace Engine
