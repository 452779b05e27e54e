/*
 * Shows the player level when the title screen opens and starts play through StateManager, leaving
 * menu and camera changes to GameManager's listener.
 */
#include "game/flow/MainMenu.h"

#include "game/core/SaveManager.h"
#include "game/core/StateManager.h"

#include "platform/base/Log.h"
#include "platform/reflection/Reflection.h"
#include "platform/ui/Text.h"

#include <string>

namespace Menus {

void MainMenu::Bind(Engine::TypeBuilder<MainMenu>& b) {
    b.Base<VorplexTools::Menus::Menu>()
        .Field("_level", &MainMenu::_level)
        .Method("LaunchGameButton", &MainMenu::LaunchGameButton);
}

void MainMenu::LaunchGameButton() {
    Engine::Debug::Log("CLICKED");
    // Listeners run inside this call, so GameManager's listener asks this menu to hide before it
    // returns.
    StateManager::Instance()->ChangeState(GameState::GAME);
}

void MainMenu::OnShowStart() {
    if (Engine::Text* label = _level.Get())
        label->SetText("LEVEL " + std::to_string(SaveManager::Instance()->GetPlayerLevel()));
}

} // namespace Menus
