#pragma once
namespace Engine {
class Registry;
}
namespace VorplexTools {
// Registers the toolkit analytics layer's types.
void RegisterToolkitAnalyticsTypes(Engine::Registry& registry);
} // namespace VorplexTools
