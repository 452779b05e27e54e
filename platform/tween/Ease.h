#pragma once
// The eases of tweens (see platform/base/Easing.h), named for scene data.
#include "platform/base/Easing.h"
#include "platform/reflection/Binding.h"

namespace Engine {

void Bind(TypeBuilder<Ease>& b);

// The ease every tween takes unless asked otherwise.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

} // namespace Engine
