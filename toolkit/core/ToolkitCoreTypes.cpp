/*
 * Describes the toolkit core's types to the reflection registry in one call, starting with the
 * platform's own types. The Base links matter as much as the names: the singleton pass that runs
 * before a scene load asks the registry for subclasses, so a type's base decides whether it is
 * picked up there. Names are given as string literals, so renaming a C++ member does not change
 * its registered name.
 */
#include "toolkit/core/ToolkitCoreTypes.h"

#include "platform/core/PlatformTypes.h"
#include "platform/core/Reflection.h"
#include "toolkit/core/Singleton.h"
#include "toolkit/core/SingletonAsset.h"
#include "toolkit/core/SingletonAutoInitialize.h"

#include "toolkit/core/AppVersion.h"
#include "toolkit/core/Device.h"
#include "toolkit/core/Element.h"
#include "toolkit/core/ElementSaveable.h"
#include "toolkit/core/FileConfiguration.h"
#include "toolkit/core/StateMachineUpdater.h"
#include "toolkit/core/Store.h"

namespace VorplexTools {

void RegisterToolkitCoreTypes(Engine::Registry& r) {
    Engine::RegisterPlatformCoreTypes(r);
    r.Enum<DontDestroyOnLoadMode>("DontDestroyOnLoadMode", "VorplexTools.DontDestroyOnLoadMode")
        .Value("Enable", DontDestroyOnLoadMode::Enable)
        .Value("Disable", DontDestroyOnLoadMode::Disable);
    r.Enum<MultipleInstanceMode>("MultipleInstanceMode", "VorplexTools.MultipleInstanceMode")
        .Value("Replace", MultipleInstanceMode::Replace)
        .Value("Ignore", MultipleInstanceMode::Ignore);
    r.Enum<AutoCreateMode>("AutoCreateMode", "VorplexTools.AutoCreateMode")
        .Value("Enable", AutoCreateMode::Enable)
        .Value("Disable", AutoCreateMode::Disable);
    r.Enum<DestroyMode>("DestroyMode", "VorplexTools.DestroyMode")
        .Value("Component", DestroyMode::Component)
        .Value("SceneObject", DestroyMode::SceneObject);
    // Abstract marks a type that serves only as a base. The components below name it as theirs,
    // which is how a subclass query for it reaches them.
    r.Component<SingletonAutoInitializeBase>("SingletonAutoInitialize",
                                             "VorplexTools.SingletonAutoInitialize")
        .Abstract();
    // Deriving from this type is not enough to be loaded at start: the pass also skips any
    // subclass that has no SingletonAssetAttribute to name its resource.
    r.Asset<SingletonAssetBase>("SingletonAsset", "VorplexTools.SingletonAsset");

    r.Component<StateMachineUpdater>("StateMachineUpdater", "VorplexTools.StateMachineUpdater")
        .Base<SingletonAutoInitializeBase>();
    r.Component<AppVersion>("AppVersion", "VorplexTools.AppVersion").Base<SingletonAutoInitializeBase>();
    r.Component<Device>("Device", "VorplexTools.Device").Base<SingletonAutoInitializeBase>();

    r.Enum<DirectoryMode>("DirectoryMode", "VorplexTools.DirectoryMode")
        .Value("RelativeToPersistentDataPath", DirectoryMode::RelativeToPersistentDataPath)
        .Value("FullPath", DirectoryMode::FullPath);
    // These four fields together make up the path of a save file.
    r.Record<FileConfiguration>("FileConfiguration", "VorplexTools.FileConfiguration")
        .Field("directoryMode", &FileConfiguration::directoryMode)
        .Field("directory", &FileConfiguration::directory)
        .Field("fileName", &FileConfiguration::fileName)
        .Field("fileExtension", &FileConfiguration::fileExtension);
    r.Asset<Element>("Element", "VorplexTools.Element")
        .Field("guid", &Element::guid)
        .Field("_name", &Element::_name);
    // Naming Element as base makes a saveable element count as an Element too; its guid and _name
    // are declared once, on Element.
    r.Asset<ElementSaveableBase>("ElementSaveable", "VorplexTools.ElementSaveable").Base<Element>();
    r.Asset<StoreBase>("Store", "VorplexTools.Store");
}

} // namespace VorplexTools
