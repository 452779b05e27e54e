#pragma once
// Touch and key input for one frame. The platform (a window's mouse and keyboard, an input script,
// a test) injects raw events; at the start of each frame they become touches with the phases a
// finger produces: Began, Moved or Stationary while held, Ended on the frame after it lifts.
//
// The frame's touches are read once, here, and everything that takes touches reads this one list in
// the frame's fixed order: the UI first (which also marks each touch over it, so nothing after it
// casts into the UI again), then touches on 3D objects, then the components by execution order
// (docs/structure.md, "How a touch travels through a frame").
#include "platform/base/Math.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace Engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position{};      // screen pixels, origin bottom left, y up
    Vector2 rawPosition{};   // where it began
    Vector2 deltaPosition{}; // since the previous frame
    float deltaTime = 0;     // since the previous change
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
    // Set by the UI service as it takes the frame's touches: the finger is over a UI element now, and
    // it was when it landed (the UI took it then, for its whole life). Both false without a UI.
    bool overUI = false;
    bool landedOverUI = false;
};

class Input {
public:
    struct Raw {
        enum class Kind { Down, Move, Up, Key, Cancel } kind;
        int finger = 0;
        Vector2 position{};
        std::string key;
        bool down = false;
    };
    // The raw events injected since the last BeginFrame, in order (a recorder reads them).
    const std::vector<Raw>& Pending() const { return queue_; }

    // Raw events, applied at the next BeginFrame in the order given.
    void InjectDown(int fingerId, Vector2 position);
    void InjectMove(int fingerId, Vector2 position);
    void InjectUp(int fingerId);
    void InjectKey(const std::string& name, bool down);
    // Typed text (UTF-8), for whatever has the keyboard.
    void InjectText(const std::string& utf8);
    // Drops every touch (focus loss).
    void CancelAll();

    void BeginFrame(double unscaledTime);
    // The UI's verdict on a finger of this frame (see Touch::overUI); on its landing frame it is also
    // the verdict for its life.
    void SetOverUI(int fingerId, bool over);

    int TouchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& GetTouch(int index) const { return touches_.at(static_cast<std::size_t>(index)); }
    const std::vector<Touch>& Touches() const { return touches_; }

    // Key names as the platform gives them in lower case: "w", "left", "space", "escape"...
    bool GetKey(const std::string& name) const { return keysHeld_.count(name) > 0; }
    bool GetKeyDown(const std::string& name) const { return keysDown_.count(name) > 0; }
    bool GetKeyUp(const std::string& name) const { return keysUp_.count(name) > 0; }
    // The text typed this frame.
    const std::string& Text() const { return text_; }

    // The first finger stands in for the mouse's left button.
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    Vector2 MousePosition() const { return mousePosition_; }

    // Whether the pointer is locked to the window (a window applies it; headless runs keep the flag).
    void SetCursorLocked(bool locked) { cursorLocked_ = locked; }
    bool CursorLocked() const { return cursorLocked_; }
    // A claimer takes the fingers that land where it answers true (an overlay such as the debug
    // window): they stay out of Touches() for their whole life and show in Claimed() instead.
    void SetClaimer(std::function<bool(Vector2 position)> claims) { claimer_ = std::move(claims); }
    const std::vector<Touch>& Claimed() const { return claimed_; }

private:
    std::vector<Raw> queue_;
    std::vector<Touch> touches_;
    std::map<int, bool> endNextFrame_; // finger lifted in the frame it began
    std::map<int, double> lastChange_;
    std::set<std::string> keysHeld_, keysDown_, keysUp_;
    std::string text_, typed_;
    Vector2 mousePosition_{};
    bool cursorLocked_ = false;
    std::function<bool(Vector2)> claimer_;
    std::set<int> claimedFingers_;
    std::vector<Touch> claimed_;
};

// The device screen: size in pixels, the safe area, and the sleep setting.
struct Screen {
    int width = 540;
    int height = 1170;
    Rect safeArea{0, 0, 540, 1170};
    float dpi = 326;
    // -1: never sleep; -2: the system setting.
    int sleepTimeout = -2;

    void SetSize(int w, int h, bool resetSafeArea = true) {
        width = w;
        height = h;
        if (resetSafeArea) safeArea = Rect{0, 0, static_cast<float>(w), static_cast<float>(h)};
    }
};

} // namespace Engine
