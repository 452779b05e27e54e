/*
 * Registers the toolkit's singleton enums and base types with the reflection registry. Each Bind
 * fills in the value names of the enum just registered, and the two base types are the ones the
 * start-up scans pass to SubclassesOf.
 */
#include "toolkit/core/singletons/ToolkitSingletonsTypes.h"

#include "platform/reflection/Reflection.h"
#include "toolkit/core/singletons/Singleton.h"
#include "toolkit/core/singletons/SingletonAsset.h"
#include "toolkit/core/singletons/SingletonAutoInitialize.h"

namespace VorplexTools {

void RegisterToolkitSingletonsTypes(Engine::Registry& r) {
    Bind(r.Enum<DontDestroyOnLoadMode>("DontDestroyOnLoadMode", "VorplexTools.DontDestroyOnLoadMode"));
    Bind(r.Enum<MultipleInstanceMode>("MultipleInstanceMode", "VorplexTools.MultipleInstanceMode"));
    Bind(r.Enum<AutoCreateMode>("AutoCreateMode", "VorplexTools.AutoCreateMode"));
    Bind(r.Enum<DestroyMode>("DestroyMode", "VorplexTools.DestroyMode"));
    // This base only marks subclasses for the scan, hence Abstract().
    r.Component<SingletonAutoInitializeBase>("SingletonAutoInitialize",
                                             "VorplexTools.SingletonAutoInitialize")
        .Abstract();
    r.Asset<SingletonAssetBase>("SingletonAsset", "VorplexTools.SingletonAsset");
}

} // namespace VorplexTools
