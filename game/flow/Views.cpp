/*
 * Gives three empty screens their reflected Menu base; they add no members, so their behaviour
 * comes from that base.
 */
#include "game/flow/Views.h"

#include "platform/reflection/Reflection.h"

namespace Menus {

void SuccessView::Bind(Engine::TypeBuilder<SuccessView>& b) {
    b.Base<VorplexTools::Menus::Menu>();
}

void FailView::Bind(Engine::TypeBuilder<FailView>& b) {
    b.Base<VorplexTools::Menus::Menu>();
}

void TestMenu::Bind(Engine::TypeBuilder<TestMenu>& b) {
    b.Base<VorplexTools::Menus::Menu>();
}

} // namespace Menus
