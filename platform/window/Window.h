#pragma once
// The desktop window: an SDL window whose mouse stands in for one finger (y flipped so screen
// positions have their origin at the bottom left) and whose keyboard reaches the input service.
#include "platform/runtime/World.h"

#include <memory>
#include <string>

namespace Engine {

class Window {
public:
    // True when a display can be opened (SDL's video subsystem starts).
    static bool DisplayAvailable();

    Window();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Opens a window of `width` x `height` pixels; on failure returns false with `error` set.
    bool Open(const std::string& title, int width, int height, std::string& error);
    // Feeds the window's events to the world (input, screen size, focus). False once it is closed.
    bool PollEvents(World& world);
    // Draws the frame. Until the renderer exists this clears to the backdrop colour.
    void Present(Color backdrop);
    // Seconds since the previous call, from the performance counter.
    double FrameSeconds();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace Engine
