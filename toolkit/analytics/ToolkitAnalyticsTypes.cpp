/*
 * Registers the analytics play-time component by its full name, after the singleton types, since
 * its binding names a singleton base class.
 */
#include "toolkit/analytics/ToolkitAnalyticsTypes.h"

#include "toolkit/analytics/AnalyticsTime.h"
#include "toolkit/core/singletons/ToolkitSingletonsTypes.h"

#include "platform/reflection/Reflection.h"

namespace VorplexTools {

void RegisterToolkitAnalyticsTypes(Engine::Registry& r) {
    RegisterToolkitSingletonsTypes(r);
    using QuarnManager::Analyticss::AnalyticsTime;
    AnalyticsTime::Bind(
        r.Component<AnalyticsTime>("AnalyticsTime", "VorplexTools.QuarnManager.Analyticss.AnalyticsTime"));
}

} // namespace VorplexTools
