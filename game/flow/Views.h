#pragma once
// The game's screens without behaviour of their own, shown and hidden by name ("SuccessView",
// "FailView") through the menu manager.
#include "platform/reflection/Binding.h"
#include "toolkit/menus/Menu.h"

namespace Menus {

class SuccessView : public VorplexTools::Menus::Menu {
public:
    static void Bind(Engine::TypeBuilder<SuccessView>& b);
};

class FailView : public VorplexTools::Menus::Menu {
public:
    static void Bind(Engine::TypeBuilder<FailView>& b);
};

class TestMenu : public VorplexTools::Menus::Menu {
public:
    static void Bind(Engine::TypeBuilder<TestMenu>& b);
};

} // namespace Menus
