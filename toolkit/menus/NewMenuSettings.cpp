/*
 * Publishes the menu generator's switches and folder paths to reflection, so that they can be
 * stored in an asset.
 */
#include "toolkit/menus/NewMenuSettings.h"

#include "platform/reflection/Reflection.h"

namespace VorplexTools::Menus {

// kDefaultPath is left out because it is a compile-time constant, not a value held by each asset.
void NewMenuSettings::Bind(Engine::TypeBuilder<NewMenuSettings>& b) {
    b.Field("addToMenuList", &NewMenuSettings::addToMenuList)
        .Field("createScript", &NewMenuSettings::createScript)
        .Field("createTemplate", &NewMenuSettings::createTemplate)
        .Field("addSafeArea", &NewMenuSettings::addSafeArea)
        .Field("menuListFolder", &NewMenuSettings::menuListFolder)
        .Field("scriptFolder", &NewMenuSettings::scriptFolder)
        .Field("templateFolder", &NewMenuSettings::templateFolder);
}

} // namespace VorplexTools::Menus
