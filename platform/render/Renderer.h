#pragma once
// The renderer: a world service that, at the end of every frame, draws what the main camera sees
// (meshes, shadows, particles, world-space UI) and the screen-space UI over it into a frame of the
// screen's size, copies it to the window (when there is one) and writes the screenshots that are due.
// It needs a current OpenGL ES 3.0 context (the window's) for its whole life.
#include "platform/runtime/World.h"
#include "platform/render/PngFile.h"
#include "platform/render/RenderStats.h"
#include "platform/render/ScreenshotPlan.h"

#include <functional>
#include <memory>
#include <string>

namespace Engine {

class Window;

class Renderer : public WorldSystem {
public:
    // With a window, each frame is also copied into its default framebuffer, for the window's owner
    // to show; without one it is only drawn.
    Renderer(World& world, Window* window);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Compiles the shaders; false with the reason.
    bool Init(std::string& error);
    void SetScreenshots(ScreenshotPlan plan) { plan_ = std::move(plan); }
    // Drawn over the UI every frame, into the frame (bound, with its viewport set), before shots.
    void SetOverlay(std::function<void()> draw) { overlay_ = std::move(draw); }

    void Render() override;

    // The last frame drawn, rows from the top.
    RgbImage ReadFrame() const;
    // Writes the final shot of a plan without times, and reports shots the run never reached. False
    // with the reason (naming the file) when a shot was not written.
    bool FinishScreenshots(std::string& error);
    // Set once a frame could not be drawn or a screenshot not written; the run should stop.
    const std::string& Error() const { return error_; }
    const RenderStats& Stats() const { return stats_; }
    // Waits until the frame is drawn, not only queued (for timing).
    void Finish() const;

private:
    // False (with the error set) when the GL cannot hold a frame of that size.
    bool EnsureTarget(int width, int height);
    void TakeShot(std::int64_t frame);

    struct Gl; // the GL objects, out of sight of the renderer's users
    World& world_;
    Window* window_;
    std::unique_ptr<Gl> gl_;
    int width_ = 0, height_ = 0;
    bool drawn_ = false;
    ScreenshotPlan plan_;
    std::function<void()> overlay_;
    std::string error_;
    RenderStats stats_;
};

} // namespace Engine
