#pragma once
namespace Engine {
class Registry;
}
namespace VorplexTools {
// Registers the menus module's types: menus, the menu manager, transitions and safe areas (after the
// singleton kinds and the UI and animation layers').
void RegisterToolkitMenusTypes(Engine::Registry& registry);
} // namespace VorplexTools
