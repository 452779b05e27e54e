#pragma once
// Insets of a UI rectangle from the edges of its anchors, as a layout panel shows them.
#include "platform/ui/RectTransform.h"

namespace VorplexTools {

class UiRectX {
public:
    // Lower-left offset x = left.
    static void SetLeft(Engine::RectTransform& rect, float left);
    // Upper-right offset x = -right.
    static void SetRight(Engine::RectTransform& rect, float right);
    // Upper-right offset y = -top.
    static void SetTop(Engine::RectTransform& rect, float top);
    // Lower-left offset y = bottom.
    static void SetBottom(Engine::RectTransform& rect, float bottom);
};

} // namespace VorplexTools
