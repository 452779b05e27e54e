#pragma once
// The game's menus, as the scene names them for the menu manager. The toolkit knows them as menus;
// the game reads them as its own screen types.
#include "platform/base/Object.h"
#include "platform/reflection/Binding.h"

namespace VorplexTools::Menus {

class Menu;

struct MenuList {
    static void Bind(Engine::TypeBuilder<MenuList>& b);
    Engine::Weak<Menu> failView;
    Engine::Weak<Menu> inGame;
    Engine::Weak<Menu> mainMenu;
    Engine::Weak<Menu> successView;
    Engine::Weak<Menu> testMenu;

    Menu* FailView() const { return failView.Get(); }
    Menu* InGame() const { return inGame.Get(); }
    Menu* MainMenu() const { return mainMenu.Get(); }
    Menu* SuccessView() const { return successView.Get(); }
    Menu* TestMenu() const { return testMenu.Get(); }
};

} // namespace VorplexTools::Menus
