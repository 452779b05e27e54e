#pragma once
// Settings of the editor's menu generator (not used by the running game): what a new menu gets, and
// the project folders the generator writes into.
#include "platform/reflection/Binding.h"
#include "platform/resources/DataAsset.h"

#include <string>

namespace VorplexTools::Menus {

class NewMenuSettings : public Engine::DataAsset {
public:
    static void Bind(Engine::TypeBuilder<NewMenuSettings>& b);
    // Where the asset itself lives by default.
    static constexpr const char* kDefaultPath = "toolkit/menus/templates/settings/NewMenuSettings.asset";

    bool addToMenuList = true;
    bool createScript = true;
    bool createTemplate = true;
    bool addSafeArea = true;
    std::string menuListFolder;
    std::string scriptFolder;
    std::string templateFolder;
};

} // namespace VorplexTools::Menus
