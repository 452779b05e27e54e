#pragma once
namespace Engine {

// What the last frame drew.
struct RenderStats {
    int drawCalls = 0;
    int meshInstances = 0;
    int shadows = 0;
    int particles = 0;
    int uiQuads = 0;
};

} // namespace Engine
