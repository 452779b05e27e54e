/*
 * Registers the result views on the shared menu base and fills the win card as the success view
 * shows. The stored level must still be the won one then, because the card takes the next as that
 * index plus one.
 */
#include "game/flow/Views.h"

#include "game/core/SaveManager.h"
#include "game/flow/WinCard.h"

#include "platform/reflection/Reflection.h"
#include "platform/runtime/SceneObject.h"

namespace Menus {

void SuccessView::Bind(Engine::TypeBuilder<SuccessView>& b) {
    b.Base<VorplexTools::Menus::Menu>();
}

void SuccessView::OnShowStart() {
    if (WinCard* card = Owner().GetComponentInChildren<WinCard>(true))
        if (SaveManager* save = SaveManager::Instance()) card->Fill(save->GetLevel());
}

void FailView::Bind(Engine::TypeBuilder<FailView>& b) {
    b.Base<VorplexTools::Menus::Menu>();
}

void TestMenu::Bind(Engine::TypeBuilder<TestMenu>& b) {
    b.Base<VorplexTools::Menus::Menu>();
}

} // namespace Menus
