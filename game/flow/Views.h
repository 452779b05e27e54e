#pragma once
// The game's result screens, shown and hidden by name ("SuccessView", "FailView") through the menu
// manager; the success view fills its win card as it shows.
#include "platform/reflection/Binding.h"
#include "toolkit/menus/Menu.h"

namespace Menus {

class SuccessView : public VorplexTools::Menus::Menu {
public:
    // Fills the win card under it for the location just won (the index still stored).
    void OnShowStart() override;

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
