#pragma once
// Rectangle helpers.
#include "platform/base/Math.h"

namespace VorplexTools {

class RectX {
public:
    // A point of a box the rectangle's size centred on its minimum corner: (x min + a, y min + b),
    // a in [-width/2, width/2] then b in [-height/2, height/2] from the shared random generator.
    static Engine::Vector2 GetRandomPosition(const Engine::Rect& rect);
};

} // namespace VorplexTools
