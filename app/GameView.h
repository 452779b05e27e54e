#pragma once
// What a player sees: the window with the renderer drawing into it, or, for a headless run that
// writes screenshots, a hidden window (SDL's offscreen driver when there is no display). A headless
// run without screenshots has neither, and no GL context.
#include "app/CommandLine.h"

#include "platform/render/Renderer.h"
#include "platform/window/Window.h"

#include <memory>
#include <string>

namespace Placer {

class GameView {
public:
    static bool Needed(const RunOptions& options, bool headless) {
        return !headless || !options.screenshot.empty();
    }
    // The screenshot file's folder must exist and be writable; false with the reason naming it.
    static bool CheckScreenshotPath(const RunOptions& options, std::string& error);

    // Opens the window and adds the renderer to the world (as its last service). Must outlive the world.
    bool Open(Engine::World& world, const RunOptions& options, bool headless, std::string& error);
    Engine::Window* GetWindow() { return window_.get(); }
    // Draws the world's debug overlay, when it has one, over the renderer's UI.
    bool AttachOverlay(Engine::World& world, std::string& error);
    // A frame could not be drawn or a screenshot not written: the run should stop.
    bool Failed(std::string& error) const;
    // Writes the last frame's shot (a plan without times) and reports shots never reached.
    bool Finish(std::string& error);

private:
    std::unique_ptr<Engine::Window> window_;
    Engine::Renderer* renderer_ = nullptr;
};

} // namespace Placer
