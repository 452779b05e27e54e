#pragma once
// The title screen between locations: the player level and the play button (the location's name
// beside the level is a LocationLabel of its own).
#include "toolkit/menus/Menu.h"

#include "platform/base/Object.h"
#include "platform/reflection/Binding.h"

namespace Engine {
class Text;
} // namespace Engine

namespace Menus {

class MainMenu : public VorplexTools::Menus::Menu {
public:
    Engine::Weak<Engine::Text> _level;

    // The play button: logs "CLICKED" and enters play.
    void LaunchGameButton();

    // "LEVEL " and the stored player level.
    void OnShowStart() override;

    static void Bind(Engine::TypeBuilder<MainMenu>& b);
};

} // namespace Menus
