/*
 * Maps ease names to their enum values for reflection, so that scene data can name an ease; the
 * strings are therefore part of the data format.
 */
#include "platform/tween/Ease.h"

#include "platform/reflection/Reflection.h"

namespace Engine {

void Bind(TypeBuilder<Ease>& b) {
    b.Value("Linear", Ease::Linear)
        .Value("InSine", Ease::InSine)
        .Value("OutSine", Ease::OutSine)
        .Value("InOutSine", Ease::InOutSine)
        .Value("InQuad", Ease::InQuad)
        .Value("OutQuad", Ease::OutQuad)
        .Value("InOutQuad", Ease::InOutQuad)
        .Value("InCubic", Ease::InCubic)
        .Value("OutCubic", Ease::OutCubic)
        .Value("InOutCubic", Ease::InOutCubic);
}

} // namespace Engine
