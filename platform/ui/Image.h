#pragma once
// An image: a picture (or a plain colour when it has none) over its rectangle. A filled image shows
// only part of its rectangle: a bar growing horizontally or vertically from one edge, or a sector
// sweeping around a corner (90), an edge's middle (180) or the centre (360).
#include "platform/reflection/Binding.h"
#include "platform/ui/Graphic.h"

#include <vector>

namespace Engine {

class Sprite;

class Image : public Graphic {
public:
    static void Bind(Engine::TypeBuilder<Image>& b);
    enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    static void Bind(Engine::TypeBuilder<Type>& b);
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
    static void Bind(Engine::TypeBuilder<FillMethod>& b);
    // Values of `fillOrigin`, per fill method.
    enum class OriginHorizontal { Left = 0, Right = 1 };
    enum class OriginVertical { Bottom = 0, Top = 1 };
    enum class Origin90 { BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3 };
    enum class Origin180 { Bottom = 0, Left = 1, Top = 2, Right = 3 };
    enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

    Sprite* sprite = nullptr;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    // 0..1; values outside are clamped.
    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);

    // The visible part of the rectangle, as a polygon in the rect transform's own space (counter-
    // clockwise or clockwise as the sweep goes); empty when nothing shows. The whole rectangle unless
    // the image is filled.
    std::vector<Vector2> VisiblePolygon() const;
    // Sizes the rectangle to the picture's pixels.
    void SetNativeSize();

private:
    float fillAmount_ = 1;
};

// The area of a simple polygon (shoelace formula), positive whatever the winding.
float PolygonArea(const std::vector<Vector2>& polygon);

} // namespace Engine
