#pragma once
namespace Engine {
class Registry;
}
namespace VorplexTools {
// Registers the ads and publisher-SDK layer's types (after the toolkit's).
void RegisterSdkTypes(Engine::Registry& registry);
} // namespace VorplexTools
