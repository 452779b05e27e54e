#include "toolkit/core/datastores/ToolkitDatastoresTypes.h"

#include "platform/reflection/Reflection.h"
#include "toolkit/core/datastores/Element.h"
#include "toolkit/core/datastores/ElementSaveable.h"
#include "toolkit/core/datastores/FileConfiguration.h"
#include "toolkit/core/datastores/Store.h"

namespace VorplexTools {

void RegisterToolkitDatastoresTypes(Engine::Registry& r) {
    r.Enum<DirectoryMode>("DirectoryMode", "VorplexTools.DirectoryMode")
        .Value("RelativeToPersistentDataPath", DirectoryMode::RelativeToPersistentDataPath)
        .Value("FullPath", DirectoryMode::FullPath);
    r.Record<FileConfiguration>("FileConfiguration", "VorplexTools.FileConfiguration")
        .Field("directoryMode", &FileConfiguration::directoryMode)
        .Field("directory", &FileConfiguration::directory)
        .Field("fileName", &FileConfiguration::fileName)
        .Field("fileExtension", &FileConfiguration::fileExtension);
    r.Asset<Element>("Element", "VorplexTools.Element")
        .Field("guid", &Element::guid)
        .Field("_name", &Element::_name);
    r.Asset<ElementSaveableBase>("ElementSaveable", "VorplexTools.ElementSaveable").Base<Element>();
    r.Asset<StoreBase>("Store", "VorplexTools.Store");
}

} // namespace VorplexTools
