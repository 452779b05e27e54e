/*
 * Adds the datastore types to the reflection registry under their "VorplexTools." names, with
 * Element ahead of the saveable element that names it as its base.
 */
#include "toolkit/core/datastores/ToolkitDatastoresTypes.h"

#include "platform/reflection/Reflection.h"
#include "toolkit/core/datastores/Element.h"
#include "toolkit/core/datastores/ElementSaveable.h"
#include "toolkit/core/datastores/FileConfiguration.h"
#include "toolkit/core/datastores/Store.h"

namespace VorplexTools {

void RegisterToolkitDatastoresTypes(Engine::Registry& r) {
    Bind(r.Enum<DirectoryMode>("DirectoryMode", "VorplexTools.DirectoryMode"));
    FileConfiguration::Bind(
        r.Record<FileConfiguration>("FileConfiguration", "VorplexTools.FileConfiguration"));
    Element::Bind(r.Asset<Element>("Element", "VorplexTools.Element"));
    r.Asset<ElementSaveableBase>("ElementSaveable", "VorplexTools.ElementSaveable").Base<Element>();
    // Store<T> is a template, a separate class for each element type, so the entry is made for
    // their common non-template base.
    r.Asset<StoreBase>("Store", "VorplexTools.Store");
}

} // namespace VorplexTools
