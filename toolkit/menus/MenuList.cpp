/*
 * Describes the menu references of MenuList to reflection under their field names, so they can be
 * set by name.
 */
#include "toolkit/menus/MenuList.h"

#include "platform/reflection/Reflection.h"
#include "toolkit/menus/Menu.h"

namespace VorplexTools::Menus {

void MenuList::Bind(Engine::TypeBuilder<MenuList>& b) {
    b.Field("failView", &MenuList::failView)
        .Field("inGame", &MenuList::inGame)
        .Field("mainMenu", &MenuList::mainMenu)
        .Field("successView", &MenuList::successView)
        .Field("testMenu", &MenuList::testMenu);
}

} // namespace VorplexTools::Menus
