#pragma once
// The game's one-finger gesture recogniser. Every frame it reads the first current touch and turns it
// into press, hold, swipe and tap events. Positions are screen pixels (origin bottom left, y up);
// durations are on the game clock.
//
// A hold ends with a hold stop however the finger leaves: a hold frame that comes without a seen
// press (the first touch changed fingers, or began while the manager was not running) opens a press
// of its own, and a touch that vanishes without an end phase counts as released where it was last
// seen. Such an opened press raises the hold start but no tap-down, and its release raises the hold
// stop but neither swipe nor tap: it was never a gesture's beginning.
#include "game/core/SingletonMB.h"

#include "platform/base/Event.h"
#include "platform/base/Math.h"
#include "platform/reflection/Binding.h"

#include <cstdint>

class InputManager : public SingletonMB<InputManager> {
public:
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

    static void Bind(Engine::TypeBuilder<InputManager>& b);
    static void Bind(Engine::TypeBuilder<HoldType>& b);

protected:
    void Update() override;

private:
    void Press(Engine::Vector3 p, int finger, bool seen);
    void HoldFrame(Engine::Vector3 p);
    void Release(Engine::Vector3 p);
    Engine::Vector2 HoldValue(Engine::Vector3 p) const;
    void ResolveSwipe(Engine::Vector3 d);
    void ResolveTap(Engine::Vector3 d);

    Engine::Vector3 m_touchStartPosition{0, 0, 0};
    Engine::Vector3 m_touchPreviousPosition{0, 0, 0};
    bool m_tapDown = false;
    double m_tapTime = 0;
    int m_fingerId = -1;      // the finger of the open press
    bool m_pressSeen = false; // the open press began with a press, not with a hold frame
};
