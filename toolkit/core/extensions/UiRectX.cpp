/*
 * Turns edge insets into rectangle offsets, each setter writing one component and passing the
 * other back unchanged.
 */
#include "toolkit/core/extensions/UiRectX.h"

namespace VorplexTools {

void UiRectX::SetLeft(Engine::RectTransform& rect, float left) {
    rect.SetOffsetMin({left, rect.OffsetMin().y});
}

// An inset of 10 is stored as x = -10, inwards from the right anchor.
void UiRectX::SetRight(Engine::RectTransform& rect, float right) {
    rect.SetOffsetMax({-right, rect.OffsetMax().y});
}

void UiRectX::SetTop(Engine::RectTransform& rect, float top) {
    rect.SetOffsetMax({rect.OffsetMax().x, -top});
}

void UiRectX::SetBottom(Engine::RectTransform& rect, float bottom) {
    rect.SetOffsetMin({rect.OffsetMin().x, bottom});
}

} // namespace VorplexTools
