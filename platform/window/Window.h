#pragma once
// The desktop window: an SDL window with an OpenGL ES 3.0 context, whose mouse stands in for one
// finger (y flipped so screen positions have their origin at the bottom left), whose touches are
// fingers too, and whose keyboard reaches the input service. Escape or closing the window quits.
//
// A hidden window serves a headless run that writes screenshots: it uses the display when there is
// one and SDL's offscreen driver (EGL, no display at all) when there is none.
#include "platform/runtime/World.h"

#include <memory>
#include <string>

namespace Engine {

class Window {
public:
    enum class Kind { Visible, Hidden };

    // True when a display can be opened (SDL's video subsystem starts on a real display). Without
    // a display named in the environment no driver is probed, so nothing prints.
    static bool DisplayAvailable();

    Window();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Opens a window of `width` x `height` pixels with a current GL ES 3 context (vsync on where
    // the driver has it); on failure returns false with `error` set.
    bool Open(const std::string& title, int width, int height, Kind kind, std::string& error);
    bool IsOpen() const;
    // Feeds the window's events to the world (input, screen size, focus). False once it is closed.
    bool PollEvents(World& world);
    // Shows the frame drawn into the default framebuffer.
    void SwapBuffers();
    // The default framebuffer's size in pixels (larger than the window on a high-density display).
    void DrawableSize(int& width, int& height) const;
    // Seconds since the previous call, from the performance counter.
    double FrameSeconds();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace Engine
