#pragma once
namespace Engine {
class Registry;
}
namespace VorplexTools {
// Registers the toolkit analytics layer's types (and the toolkit core's first).
void RegisterToolkitAnalyticsTypes(Engine::Registry& registry);
} // namespace VorplexTools
