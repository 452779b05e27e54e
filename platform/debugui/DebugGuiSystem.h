#pragma once
// The debug overlay: an immediate-mode GUI drawn over the game after its UI. Drawers (the
// inspector's view) add their widgets through DebugGui.h once a frame; fingers that land on a
// window of the overlay are its own and never reach the game. Without a GL context (headless
// runs, tests) the frame is laid out and its widgets answer touches, but nothing is drawn.
//
// Each frame:
//   input            fingers landing on last frame's windows are claimed (Input::SetClaimer)
//   EarlyUpdate      the claimed fingers, keys and text become the overlay's pointer and keyboard
//   render           the drawers run and the frame is finished (inside the renderer's pass when it
//                    calls Draw after its UI, else in this service's Render)
#include "platform/base/Math.h"
#include "platform/runtime/World.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class DebugGuiSystem : public WorldSystem {
public:
    explicit DebugGuiSystem(World& world);
    ~DebugGuiSystem() override;
    DebugGuiSystem(const DebugGuiSystem&) = delete;
    DebugGuiSystem& operator=(const DebugGuiSystem&) = delete;

    // A drawer runs once a frame, in the order added; `owner` removes all of its drawers at once.
    void AddDrawer(std::function<void()> draw, const void* owner);
    void RemoveDrawers(const void* owner);

    // The font family of the overlay's text ("DejaVuSans": its regular and bold faces); the default
    // face when the files are not found. Takes effect before the first frame.
    void SetFont(const std::string& family);

    // With the GL ES 3 context current: from now on Draw renders into the bound framebuffer.
    bool AttachGl(std::string& error);
    // Finishes this frame (once) and, with GL attached, draws it over what the framebuffer holds.
    void Draw(int framebufferWidth, int framebufferHeight);

    // Whether a screen point (pixels, origin bottom left) is on one of the last frame's windows.
    bool Covers(Vector2 screenPoint) const;
    // Screen pixels per unit of the overlay's sizes: 1 on a 540-pixel-wide screen.
    float Scale() const;
    // Rectangles (origin bottom left) of the windows drawn last frame.
    const std::vector<Rect>& WindowRects() const { return windows_; }

    void EarlyUpdate() override;
    void Render() override;

private:
    void Finish();

    struct Context;
    World& world_;
    std::unique_ptr<Context> ctx_;
    struct Drawer {
        std::function<void()> draw;
        const void* owner;
    };
    std::vector<Drawer> drawers_;
    std::vector<Rect> windows_;
    bool inFrame_ = false;
};

} // namespace Engine
