#pragma once
// The multi-finger tracker: every active frame it reads the platform's touch list and raises down,
// held, up, tap and swipe events per finger, the first fast movement of a touch as a move type, and
// in two-finger mode the pinch and the turn. One is shared by the whole run (see TouchInputHandler).
#include "toolkit/input/FingerTouch.h"
#include "toolkit/input/PinchDetector.h"
#include "toolkit/input/SwipeInfo.h"
#include "toolkit/input/TouchManagerSettings.h"

#include "platform/base/Event.h"
#include "platform/base/Math.h"

#include <optional>
#include <vector>

namespace VorplexTools::TouchInput {

enum class TouchState { NONE = 0, SINGLE = 1, DOUBLE = 2 };
enum class TouchMoveType { None = 0, Up = 1, Down = 2, Right = 3, Left = 4 };

class TouchManager {
public:
    // Takes the settings and sizes the accepting zone on the current world's screen.
    explicit TouchManager(const TouchManagerSettings& settings);

    TouchManagerSettings settings;
    // The accepting zone in pixels.
    Engine::Rect InputRect{};
    TouchState CurrentTouchState = TouchState::NONE;
    // The current touch may still report a move type.
    bool oneMoveTypePerTouch = false;
    TouchMoveType LastMoveType = TouchMoveType::None;
    Engine::Event<TouchMoveType> OnMove;
    // Speeds in pixels per second above which a movement is classified; 0 until SetSensitivity.
    Engine::Vector2 MoveTypeTresholds{};

    // OnNextDown, OnNextTap and onNextSwipe are one-shot: cleared just before they are raised.
    Engine::Event<const FingerTouch&> OnTouchDown, OnNextDown, OnTouchHeld, OnTouchUp, OnTouchUpNoDrag,
        OnTouchUpAfterDrag, OnTap, OnNextTap;
    Engine::Event<const SwipeInfo&> onSwipe, onNextSwipe;
    Engine::Event<float> OnPinchHeld, OnTurnHeld;

    // One entry per tracked finger id.
    std::vector<Engine::Vector2> previousPos, deltaPos, startPos;
    // The one swipe in progress and the seconds left before it is cancelled.
    SwipeInfo swipe;
    float swipeTimer = 0;
    // One slot per finger id, empty while that finger is up.
    std::vector<std::optional<FingerTouch>> currentFinger;
    // The last two-finger measurement.
    PinchDetector pinch;

    // The frame's step, run by the touch input handler while input is active.
    void UpdateTouch();

    // `area` in fractions of the screen.
    void SetRectZone(Engine::Rect area);
    bool IsTouchInRectZone(Engine::Vector2 position) const;
    void ActivateMoveTypes();
    void DeactivateMoveTypes();
    // Thresholds of (1 - s) times the screen's width and height, s clamped to 0..1.
    void SetSensitivity(float sensitivity);
    // NONE, SINGLE or DOUBLE from the number of current touches.
    void DetectTouchState();
    // Whether a finger that moved `diff` from its start is a drag.
    bool IsDragRestrictionApply(Engine::Vector2 diff) const;
    // Classifies a speed in pixels per second; false when it is below both thresholds.
    bool DetectMoveTypes(Engine::Vector2 speed, TouchMoveType& type) const;
    void OnPinch(float value) { OnPinchHeld.Raise(value); }
    void OnTurn(float value) { OnTurnHeld.Raise(value); }

private:
    void Down(FingerTouch& finger);
    void Held(FingerTouch& finger, float deltaTime);
    void Up(const FingerTouch& finger);
    bool Tracked(int fingerId) const {
        return fingerId >= 0 && fingerId < static_cast<int>(currentFinger.size());
    }
};

} // namespace VorplexTools::TouchInput
