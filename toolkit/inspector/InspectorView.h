#pragma once
// Draws the inspector's window through the debug overlay: the corner button, the header with the
// page buttons and the size slider, the agents page (a panel per component, its method agents,
// then its field agents in a grid), the logs page, and the watched agent docked at the bottom.
// What the user does is applied to the window after it is drawn.
namespace Engine {
class DebugGuiSystem;
}

namespace VorplexTools::Velkor {

class VelkorGUI;

namespace InspectorView {
void Draw(VelkorGUI& gui, Engine::DebugGuiSystem& overlay);
} // namespace InspectorView

} // namespace VorplexTools::Velkor
