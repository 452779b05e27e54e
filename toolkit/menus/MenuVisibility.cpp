/*
 * Finds the menu that shares an object with this component, caching it weakly, and exposes the
 * editor-set flag to reflection.
 */
#include "toolkit/menus/MenuVisibility.h"

#include "platform/reflection/Reflection.h"
#include "platform/runtime/SceneObject.h"
#include "toolkit/menus/Menu.h"

namespace VorplexTools::Menus {

Menus::Menu* MenuVisibility::Menu() const {
    // An empty reference triggers a fresh lookup, so a menu added later is still found.
    if (!_menu) _menu.Reset(Owner().GetComponent<Menus::Menu>());
    return _menu.Get();
}

void MenuVisibility::Bind(Engine::TypeBuilder<MenuVisibility>& b) {
    b.Field("InInvisibleList", &MenuVisibility::InInvisibleList);
}

} // namespace VorplexTools::Menus
