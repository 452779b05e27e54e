#include "sdk/SdkTypes.h"

#include "sdk/AdvertisementSettings.h"

#include "platform/reflection/Reflection.h"
#include "toolkit/remote/ToolkitRemoteTypes.h"

namespace VorplexTools {

void RegisterSdkTypes(Engine::Registry& r) {
    using QuarnManager::AdvertisementSettings;
    RegisterToolkitRemoteTypes(r);
    AdvertisementSettings::Bind(r.Record<AdvertisementSettings>(
        "AdvertisementSettings", "VorplexTools.QuarnManager.AdvertisementSettings"));
}

} // namespace VorplexTools
