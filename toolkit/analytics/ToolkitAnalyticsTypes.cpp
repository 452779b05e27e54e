#include "toolkit/analytics/ToolkitAnalyticsTypes.h"

#include "toolkit/analytics/AnalyticsTime.h"
#include "toolkit/core/singletons/ToolkitSingletonsTypes.h"

#include "platform/reflection/Reflection.h"

namespace VorplexTools {

void RegisterToolkitAnalyticsTypes(Engine::Registry& r) {
    RegisterToolkitSingletonsTypes(r);
    using QuarnManager::Analyticss::AnalyticsTime;
    r.Component<AnalyticsTime>("AnalyticsTime", "VorplexTools.QuarnManager.Analyticss.AnalyticsTime")
        .Base<SingletonAutoInitializeBase>()
        .Field("sessionPlaytime", &AnalyticsTime::sessionPlaytime);
}

} // namespace VorplexTools
