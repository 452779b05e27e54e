/*
 * Sets up the drawing side of a run and passes its errors on. Open must come before AttachOverlay,
 * which needs the renderer; without one, the later calls succeed and do nothing.
 */
#include "app/GameView.h"

#include "platform/debugui/DebugGuiSystem.h"

namespace Placer {

bool GameView::CheckScreenshotPath(const RunOptions& options, std::string& error) {
    if (options.screenshot.empty()) return true;
    return Engine::ScreenshotPlan(options.screenshot, options.screenshotAt).CheckWritable(error);
}

bool GameView::Open(Engine::World& world, const RunOptions& options, bool headless, std::string& error) {
    window_ = std::make_unique<Engine::Window>();
    const auto kind = headless ? Engine::Window::Kind::Hidden : Engine::Window::Kind::Visible;
    if (!window_->Open("Placer", options.windowWidth, options.windowHeight, kind, error)) return false;
    // A headless run still opens a window, hidden, but the renderer is given none.
    renderer_ = &world.AddSystem<Engine::Renderer>(world, headless ? nullptr : window_.get());
    if (!renderer_->Init(error)) {
        error = "cannot draw: " + error;
        return false;
    }
    if (!options.screenshot.empty())
        renderer_->SetScreenshots(Engine::ScreenshotPlan(options.screenshot, options.screenshotAt));
    return true;
}

bool GameView::AttachOverlay(Engine::World& world, std::string& error) {
    auto* overlay = world.GetSystem<Engine::DebugGuiSystem>();
    // Having no renderer or no overlay is a normal run, not an error.
    if (!renderer_ || !overlay) return true;
    if (!overlay->AttachGl(error)) return false;
    // The callback keeps the overlay pointer and a reference to the world, so both must live as
    // long as it can be called. The size is read at each draw and follows a resize.
    renderer_->SetOverlay(
        [overlay, &world] { overlay->Draw(world.GetScreen().width, world.GetScreen().height); });
    return true;
}

bool GameView::Failed(std::string& error) const {
    if (!renderer_ || renderer_->Error().empty()) return false;
    error = renderer_->Error();
    return true;
}

bool GameView::Finish(std::string& error) {
    return !renderer_ || renderer_->FinishScreenshots(error);
}

} // namespace Placer
