/*
 * Lists both bounds of each range under their field names, so reflection can reach them.
 */
#include "game/core/MinMax.h"

#include "platform/reflection/Reflection.h"

void MinMaxFloat::Bind(Engine::TypeBuilder<MinMaxFloat>& b) {
    b.Field("min", &MinMaxFloat::min).Field("max", &MinMaxFloat::max);
}

void MinMaxInt::Bind(Engine::TypeBuilder<MinMaxInt>& b) {
    b.Field("min", &MinMaxInt::min).Field("max", &MinMaxInt::max);
}
