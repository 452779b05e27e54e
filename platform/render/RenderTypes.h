#pragma once
namespace Engine {
class Registry;
// Registers the mesh renderer, its primitives, parts and blend shapes, the directional light and the
// particle renderer (with the camera and UI types they build on).
void RegisterPlatformRenderTypes(Registry& registry);
} // namespace Engine
