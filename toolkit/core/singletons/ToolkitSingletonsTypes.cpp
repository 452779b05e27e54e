#include "toolkit/core/singletons/ToolkitSingletonsTypes.h"

#include "platform/reflection/Reflection.h"
#include "toolkit/core/singletons/Singleton.h"
#include "toolkit/core/singletons/SingletonAsset.h"
#include "toolkit/core/singletons/SingletonAutoInitialize.h"

namespace VorplexTools {

void RegisterToolkitSingletonsTypes(Engine::Registry& r) {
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
    r.Component<SingletonAutoInitializeBase>("SingletonAutoInitialize",
                                             "VorplexTools.SingletonAutoInitialize")
        .Abstract();
    r.Asset<SingletonAssetBase>("SingletonAsset", "VorplexTools.SingletonAsset");
}

} // namespace VorplexTools
