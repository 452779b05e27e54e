#pragma once
// The game's one-finger gesture recogniser. Every frame it reads the first current touch and turns it
// into press, hold, swipe and tap events. Positions are screen pixels (origin bottom left, y up);
// durations are on the game clock.
//
// A press belongs to the finger that made it: other fingers that land or lift meanwhile change
// nothing, and the press ends only when its own finger does. A hold ends with a hold stop however
// that finger leaves, but only a finger seen to lift resolves a swipe or a tap: one that is cancelled,
// vanishes from the touch list, or lands anew with its end unseen (the manager was off) is lost where
// it was last seen, with no gesture. A hold frame that comes without a seen press (the touch began
// while the manager was not running) opens a press of its own, which raises the hold start but no
// tap-down, and whose release raises the hold stop but neither swipe nor tap.
//
// Each frame it also writes the frame's move intent (see MoveIntent) from its hold and the scene's
// floating joystick, for the player to read in its own frame hook.
#include "game/core/MoveIntent.h"
#include "game/core/SingletonMB.h"

#include "platform/base/Event.h"
#include "platform/base/Math.h"
#include "platform/base/Object.h"
#include "platform/reflection/Binding.h"

namespace Engine {
class FloatingJoystick;
struct Touch;
} // namespace Engine

#include <cstdint>

class InputManager : public SingletonMB<InputManager> {
public:
    // Before the components that read its move intent in their own frame hook; after the joystick.
    static constexpr int kExecutionOrder = -50;

    enum class HoldType : std::int32_t { ScreenPosition = 0, DeltaFromStart = 1, DeltaFromPrevious = 2 };

    using OnInputManagerEvent = Engine::Event<>;
    using OnInputManagerV2Event = Engine::Event<Engine::Vector2>;

    // Settings (scene data).
    bool m_tapEnabled = true;
    float m_maxTapTime = 0.5f;
    float m_maxTapDistance = 10;
    bool m_swipeEnabled = true;
    bool m_swipeXEnabled = true;
    bool m_swipeYEnabled = true;
    float m_minSwipeAmplitude = 100;
    float m_maxSwipeTime = 2;
    bool m_holdEnabled = false;
    HoldType m_holdType = HoldType::DeltaFromPrevious;

    OnInputManagerV2Event OnInputTapDownEvent;
    OnInputManagerV2Event OnInputHoldStartEvent;
    OnInputManagerV2Event OnInputHoldMoveEvent;
    OnInputManagerV2Event OnInputHoldStopEvent;
    OnInputManagerV2Event OnInputSwipeEvent;
    OnInputManagerEvent OnInputSwipeLeft;
    OnInputManagerEvent OnInputSwipeRight;
    OnInputManagerEvent OnInputSwipeUp;
    OnInputManagerEvent OnInputSwipeDown;
    OnInputManagerV2Event OnInputTapEvent;

    // Between a press and its release.
    bool IsDown() const { return m_tapDown; }
    // This frame's move intent; a phase of None when the manager has not run this frame.
    MoveIntent Intent() const;

    static void Bind(Engine::TypeBuilder<InputManager>& b);
    static void Bind(Engine::TypeBuilder<HoldType>& b);

protected:
    void Update() override;

private:
    void Press(Engine::Vector3 p, int finger, bool seen);
    void HoldFrame(Engine::Vector3 p);
    void Release(Engine::Vector3 p);
    // The press's finger went without its end being seen: the hold stops, no gesture is resolved.
    void Lose();
    void Track(const Engine::Touch& touch);
    void Steer(MoveIntent::Phase phase);
    Engine::Vector2 HoldValue(Engine::Vector3 p) const;
    void ResolveSwipe(Engine::Vector3 d);
    void ResolveTap(Engine::Vector3 d);

    Engine::Vector3 m_touchStartPosition{0, 0, 0};
    Engine::Vector3 m_touchPreviousPosition{0, 0, 0};
    bool m_tapDown = false;
    double m_tapTime = 0;
    int m_fingerId = -1;      // the finger of the open press
    bool m_pressSeen = false; // the open press began with a press, not with a hold frame
    MoveIntent m_intent;
    std::int64_t m_intentFrame = -1;
    Engine::Weak<Engine::FloatingJoystick> m_joystick;
};
