#pragma once
// Put on a menu's object: whether the menu follows the manager's invisible mode.
#include "platform/base/Object.h"
#include "platform/reflection/Binding.h"
#include "platform/runtime/Component.h"

namespace VorplexTools::Menus {

class Menu;

class MenuVisibility : public Engine::Component {
public:
    static void Bind(Engine::TypeBuilder<MenuVisibility>& b);
    bool InInvisibleList = false; // editor-set

    // The menu on the same object (looked up once found).
    Menus::Menu* Menu() const;

private:
    mutable Engine::Weak<Menus::Menu> _menu;
};

} // namespace VorplexTools::Menus
