#pragma once
// A hidden window whose GL ES 3 context the render benchmarks draw in; `ok` is false where no
// context can be had (no display driver), and the benchmarks then say so and skip.
#include "platform/window/Window.h"

#include <string>

struct HiddenWindow {
    Engine::Window window;
    bool ok = false;
    HiddenWindow(int width, int height) {
        std::string error;
        ok = window.Open("bench", width, height, Engine::Window::Kind::Hidden, error);
    }
};
