#pragma once
namespace Engine {
class Registry;
}
namespace VorplexTools {
// Registers the menus module's types: menus, the menu manager, transitions, safe areas and the build
// settings (after the toolkit core's and the UI and animation layers').
void RegisterToolkitMenusTypes(Engine::Registry& registry);
} // namespace VorplexTools
