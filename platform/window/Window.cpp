#include "platform/window/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <string>

namespace Engine {

struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool mouseDown = false;
    Uint64 lastCounter = 0;
    int height = 0;
    bool keptAwake = true; // SDL starts with the screen saver off
};

bool Window::DisplayAvailable() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    // SDL falls back to its offscreen or dummy driver when no display answers; those count as a
    // display only when asked for by name.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
    const bool standIn = (driver == "offscreen" || driver == "dummy") && !(requested && driver == requested);
    const bool ok = !standIn && SDL_GetNumVideoDisplays() > 0;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return ok;
}

Window::Window() : impl_(std::make_unique<Impl>()) {}

Window::~Window() {
    if (impl_->renderer) SDL_DestroyRenderer(impl_->renderer);
    if (impl_->window) SDL_DestroyWindow(impl_->window);
    if (impl_->window) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::Open(const std::string& title, int width, int height, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start video: ") + SDL_GetError();
        return false;
    }
    impl_->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                     height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!impl_->window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    impl_->renderer = SDL_CreateRenderer(impl_->window, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!impl_->renderer) impl_->renderer = SDL_CreateRenderer(impl_->window, -1, SDL_RENDERER_SOFTWARE);
    impl_->height = height;
    impl_->lastCounter = SDL_GetPerformanceCounter();
    return true;
}

namespace {
std::string KeyName(SDL_Keycode key) {
    std::string name = SDL_GetKeyName(key);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name;
}
} // namespace

bool Window::PollEvents(World& world) {
    Input& input = world.GetInput();
    SDL_Event e;
    bool open = true;
    auto toScreen = [&](int x, int y) {
        return Vector2(static_cast<float>(x), static_cast<float>(impl_->height - y));
    };
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            open = false;
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT) {
                impl_->mouseDown = true;
                input.InjectDown(0, toScreen(e.button.x, e.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            if (impl_->mouseDown) input.InjectMove(0, toScreen(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && impl_->mouseDown) {
                impl_->mouseDown = false;
                input.InjectUp(0);
            }
            break;
        case SDL_KEYDOWN:
            if (!e.key.repeat) input.InjectKey(KeyName(e.key.keysym.sym), true);
            break;
        case SDL_KEYUP:
            input.InjectKey(KeyName(e.key.keysym.sym), false);
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                impl_->height = e.window.data2;
                world.GetScreen().SetSize(e.window.data1, e.window.data2);
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                world.SetFocus(false);
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                world.SetFocus(true);
            }
            break;
        default:
            break;
        }
    }
    // The screen's sleep setting: -1 keeps the display awake, anything else leaves it to the system.
    const bool awake = world.GetScreen().sleepTimeout == -1;
    if (awake != impl_->keptAwake) {
        impl_->keptAwake = awake;
        if (awake)
            SDL_DisableScreenSaver();
        else
            SDL_EnableScreenSaver();
    }
    return open;
}

void Window::Present(Color c) {
    if (!impl_->renderer) return;
    auto channel = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f); };
    SDL_SetRenderDrawColor(impl_->renderer, channel(c.r), channel(c.g), channel(c.b), 255);
    SDL_RenderClear(impl_->renderer);
    SDL_RenderPresent(impl_->renderer);
}

double Window::FrameSeconds() {
    const Uint64 now = SDL_GetPerformanceCounter();
    const double dt =
        static_cast<double>(now - impl_->lastCounter) / static_cast<double>(SDL_GetPerformanceFrequency());
    impl_->lastCounter = now;
    return dt;
}

} // namespace Engine
