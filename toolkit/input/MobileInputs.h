#pragma once
// A single-finger tracker read once per frame by its user (the pointer-hand overlay): whether the
// first touch went down, is held or went up this frame, where it is, how far it moved, and the one
// swipe in progress. Taps are reported on press.
#include "toolkit/input/SwipeInfo.h"

#include "platform/base/Event.h"
#include "platform/base/Math.h"
#include "platform/reflection/Binding.h"

namespace VorplexTools::MobileInputs {

// One swipe: SwipeInfo's fields without the finger id.
struct MobileSwipe : TouchInput::SwipeTrack {
    void Start(Engine::Vector2 position) { Begin(position); }
};

class MobileInputs {
public:
    static void Bind(Engine::TypeBuilder<MobileInputs>& b);
    using Swipe = MobileSwipe;

    static inline bool log = false;
    static inline float swipeMaxDuration = 1.0f;
    static inline float swipeMinLength = 500.0f;
    static inline Swipe swipe;

    // The Next events are one-shot: cleared just before they are raised.
    static inline Engine::Event<const Swipe&> onSwipe, onNextSwipe;
    static inline Engine::Event<Engine::Vector2> onTap, onNextTap, onUp, onNextUp;

    static inline Engine::Vector2 position{}, direction{}, movement{}, downPosition{}, pFingerPosition{};
    static inline bool down = false, hold = false, up = false;
    static inline float swipeTimer = 0;

    // Reads the current world's first touch; once per frame.
    static void Tick();
    static void Down(Engine::Vector2 p);
    static void Up(Engine::Vector2 p);
    // `c` minus the previous finger position; then remembers the finger's position now.
    static Engine::Vector2 GetMovement(Engine::Vector2 c);
    static Engine::Vector2 GetCurrentMovement() { return position - pFingerPosition; }

    // Back to the state of a fresh run: defaults, no listeners.
    static void Reset();
};

} // namespace VorplexTools::MobileInputs
