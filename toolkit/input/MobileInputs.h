#pragma once
// A single-finger tracker read once per frame by its user (the pointer-hand overlay): whether the
// first touch went down, is held or went up this frame, where it is, how far it moved, and the one
// swipe in progress. Taps are reported on press.
//
// Each world has its own, made on first use and gone with the world: MobileInputs::Of(world).
#include "toolkit/input/SwipeInfo.h"

#include "platform/base/Event.h"
#include "platform/base/Math.h"
#include "platform/reflection/Binding.h"

namespace Engine {
class World;
}

namespace VorplexTools::MobileInputs {

// One swipe: SwipeInfo's fields without the finger id.
struct MobileSwipe : TouchInput::SwipeTrack {
    void Start(Engine::Vector2 position) { Begin(position); }
};

class MobileInputs {
public:
    using Swipe = MobileSwipe;

    // The world's tracker.
    static MobileInputs& Of(Engine::World& world);

    bool log = false;
    float swipeMaxDuration = 1.0f;
    float swipeMinLength = 500.0f;
    Swipe swipe;

    // The Next events are one-shot: cleared just before they are raised.
    Engine::Event<const Swipe&> onSwipe, onNextSwipe;
    Engine::Event<Engine::Vector2> onTap, onNextTap, onUp, onNextUp;

    Engine::Vector2 position{}, direction{}, movement{}, downPosition{}, pFingerPosition{};
    bool down = false, hold = false, up = false;
    float swipeTimer = 0;

    // Reads its world's first touch; once per frame.
    void Tick();
    void Down(Engine::Vector2 p);
    void Up(Engine::Vector2 p);
    // `c` minus the previous finger position; then remembers the finger's position now.
    Engine::Vector2 GetMovement(Engine::Vector2 c);
    Engine::Vector2 GetCurrentMovement() const { return position - pFingerPosition; }

    static void Bind(Engine::TypeBuilder<MobileInputs>& b);

private:
    Engine::World* world_ = nullptr;
};

} // namespace VorplexTools::MobileInputs
