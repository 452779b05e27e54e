#pragma once
// The faces the overlay's widgets draw with, shared by the service and the widgets.
#include <imgui.h>

namespace Engine::DebugGuiFonts {

inline constexpr float kBasePixels = 32; // the atlas's size; widgets scale from it
ImFont* Regular();
ImFont* Bold();
void Set(ImFont* regular, ImFont* bold);

} // namespace Engine::DebugGuiFonts
