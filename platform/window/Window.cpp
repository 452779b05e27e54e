#include "platform/window/Window.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <string>

namespace Engine {

namespace {

// A variable that is set but empty counts as not set.
bool HasEnv(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

// SDL probes Wayland first, and the Wayland client library complains on stderr when there is no
// session; ask only for the drivers the environment names. False when it names no display at all.
bool ChooseVideoDriver() {
#ifdef __EMSCRIPTEN__
    return true; // the page's canvas is the display
#endif
    if (HasEnv("SDL_VIDEODRIVER")) return true; // the user's choice, taken as it is
    if (HasEnv("WAYLAND_DISPLAY")) return true;
    if (HasEnv("DISPLAY")) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
        return true;
    }
    return false;
}

std::string KeyName(SDL_Keycode key) {
    std::string name = SDL_GetKeyName(key);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name;
}

#ifdef __EMSCRIPTEN__
// A browser follows each tap with mouse events of its own, some time after the finger lifts.
constexpr Uint32 kTapMouseEchoMs = 1000;

// Ends the frame in the page: what it committed to the store is written to IndexedDB, and the run
// goes on at the browser's next animation frame (the loop yields through ASYNCIFY).
EM_ASYNC_JS(void, PlacerWebNextFrame, (), {
    if (Module.placerFrameDone) Module.placerFrameDone();
    await new Promise(resolve => requestAnimationFrame(resolve));
});
#endif

} // namespace

struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool videoStarted = false;
    bool mouseDown = false;
    std::map<SDL_FingerID, int> fingers; // SDL's finger ids to the input's
    Uint64 lastCounter = 0;
    int width = 0, height = 0;
    bool keptAwake = true; // SDL starts with the screen saver off
    Uint32 lastTouchMs = 0;   // when a finger last went down, moved or lifted
    bool touchSeen = false;

    // True for a mouse event that only echoes a touch (the browser's compatibility events).
    bool EchoesTouch() const {
#ifdef __EMSCRIPTEN__
        return !fingers.empty() || (touchSeen && SDL_GetTicks() - lastTouchMs < kTapMouseEchoMs);
#else
        return false;
#endif
    }
    void NoteTouch() {
        touchSeen = true;
        lastTouchMs = SDL_GetTicks();
    }

    // Returns the smallest id not in use, with 0 taken while the mouse button is down. With the
    // mouse down and one finger on id 1, the next finger gets 2; once the first lifts, 1 is free
    // again.
    int FreeFingerId() const {
        for (int id = 0;; ++id) {
            bool used = mouseDown && id == 0;
            for (const auto& [sdl, ours] : fingers)
                used = used || ours == id;
            if (!used) return id;
        }
    }
};

// Starts SDL video as a trial and quits it again. SDL counts starts of a subsystem, so this leaves
// a video session that is already running in place.
bool Window::DisplayAvailable() {
    if (!ChooseVideoDriver()) return false;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    // SDL falls back to its offscreen or dummy driver when no display answers; those count as a
    // display only when asked for by name.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
    // The request is compared as a whole: "dummy" accepts the dummy driver, but a list such as
    // "x11,dummy" that ends up on it still counts as no display.
    const bool standIn = (driver == "offscreen" || driver == "dummy") && !(requested && driver == requested);
    const bool ok = !standIn && SDL_GetNumVideoDisplays() > 0;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return ok;
}

Window::Window() : impl_(std::make_unique<Impl>()) {}

Window::~Window() {
    // Torn down in reverse order of creation. The null checks cover an Open that was not called or
    // failed partway.
    if (impl_->context) SDL_GL_DeleteContext(impl_->context);
    if (impl_->window) SDL_DestroyWindow(impl_->window);
    if (impl_->videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// On failure `error` says which step failed, and what was already created stays for the destructor
// to release.
bool Window::Open(const std::string& title, int width, int height, Kind kind, std::string& error) {
    if (kind == Kind::Hidden && !DisplayAvailable())
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    else
        ChooseVideoDriver();
    // Touches arrive as touches; the mouse is finger 0 on its own.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start video: ") + SDL_GetError();
        return false;
    }
    impl_->videoStarted = true;
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0); // the renderer draws into a framebuffer of its own
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= kind == Kind::Hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE;
    impl_->window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!impl_->window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    impl_->context = SDL_GL_CreateContext(impl_->window);
    if (!impl_->context) {
        error = std::string("cannot create an OpenGL ES 3.0 context: ") + SDL_GetError();
        return false;
    }
    if (SDL_GL_MakeCurrent(impl_->window, impl_->context) != 0) {
        error = std::string("cannot use the OpenGL ES context: ") + SDL_GetError();
        return false;
    }
    // Vsync where there is a screen to sync with; a hidden window draws as fast as it can.
    SDL_GL_SetSwapInterval(kind == Kind::Visible ? 1 : 0);
    impl_->width = width;
    impl_->height = height;
    // Starts the clock here, so the first FrameSeconds measures from the end of Open and not from
    // zero.
    impl_->lastCounter = SDL_GetPerformanceCounter();
    return true;
}

bool Window::IsOpen() const {
    return impl_->context != nullptr;
}

bool Window::PollEvents(World& world) {
    Input& input = world.GetInput();
    SDL_Event e;
    bool open = true;
    auto toScreen = [&](int x, int y) {
        return Vector2(static_cast<float>(x), static_cast<float>(impl_->height - y));
    };
    auto touchToScreen = [&](float x, float y) {
        return Vector2(x * static_cast<float>(impl_->width), (1.0f - y) * static_cast<float>(impl_->height));
    };
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            open = false;
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID &&
                !impl_->EchoesTouch()) {
                impl_->mouseDown = true;
                input.InjectDown(0, toScreen(e.button.x, e.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            if (impl_->mouseDown && e.motion.which != SDL_TOUCH_MOUSEID)
                input.InjectMove(0, toScreen(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && impl_->mouseDown &&
                e.button.which != SDL_TOUCH_MOUSEID) {
                impl_->mouseDown = false;
                input.InjectUp(0);
            }
            break;
        case SDL_FINGERDOWN: {
            impl_->NoteTouch();
            const int id = impl_->FreeFingerId();
            impl_->fingers[e.tfinger.fingerId] = id;
            input.InjectDown(id, touchToScreen(e.tfinger.x, e.tfinger.y));
            break;
        }
        case SDL_FINGERMOTION:
            impl_->NoteTouch();
            if (auto it = impl_->fingers.find(e.tfinger.fingerId); it != impl_->fingers.end())
                input.InjectMove(it->second, touchToScreen(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERUP:
            impl_->NoteTouch();
            if (auto it = impl_->fingers.find(e.tfinger.fingerId); it != impl_->fingers.end()) {
                input.InjectUp(it->second);
                impl_->fingers.erase(it);
            }
            break;
        case SDL_KEYDOWN:
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) open = false;
            if (!e.key.repeat) input.InjectKey(KeyName(e.key.keysym.sym), true);
            break;
        case SDL_TEXTINPUT:
            input.InjectText(e.text.text);
            break;
        case SDL_KEYUP:
            input.InjectKey(KeyName(e.key.keysym.sym), false);
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                impl_->width = e.window.data1;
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

void Window::SwapBuffers() {
    if (impl_->window) SDL_GL_SwapWindow(impl_->window);
#ifdef __EMSCRIPTEN__
    PlacerWebNextFrame();
#endif
}

// Both sizes are zero without a window.
void Window::DrawableSize(int& width, int& height) const {
    width = height = 0;
    if (impl_->window) SDL_GL_GetDrawableSize(impl_->window, &width, &height);
}

// Each call measures from the previous one and restarts the clock, so a second call in the same
// frame would split that frame's time. A counter advance of 500,000 at a frequency of 1,000,000
// gives 0.5 seconds.
double Window::FrameSeconds() {
    const Uint64 now = SDL_GetPerformanceCounter();
    const double dt =
        static_cast<double>(now - impl_->lastCounter) / static_cast<double>(SDL_GetPerformanceFrequency());
    impl_->lastCounter = now;
    return dt;
}

} // namespace Engine
