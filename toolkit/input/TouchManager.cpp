/*
 * Turns the platform's touch list into per-finger events, one pass per frame. UpdateTouch first
 * settles the touch state and the swipe timer, then either measures a two-finger gesture or walks
 * the touches, passing tracked fingers through Down, Held and Up. Slots and previousPos are
 * indexed by finger id, not by place in the list, and carry a finger from one frame to the next.
 * One swipe and one move-type allowance are shared by all fingers.
 */
#include "toolkit/input/TouchManager.h"

#include "toolkit/input/RaiseOnce.h"

#include "platform/base/Log.h"
#include "platform/runtime/World.h"

#include <algorithm>
#include <cmath>

namespace VorplexTools::TouchInput {

TouchManager::TouchManager(const TouchManagerSettings& s) : settings(s) {
    SetRectZone(settings.touchRectArea);
    // A negative count would become a huge size in the cast; raised to 0, it tracks no finger.
    const std::size_t fingers = static_cast<std::size_t>(std::max(0, settings.MaxSimultaneousTouch));
    previousPos.assign(fingers, {});
    deltaPos.assign(fingers, {});
    startPos.assign(fingers, {});
    currentFinger.assign(fingers, std::nullopt);
}

// Uses the screen size at the time of the call, so after a resize the zone stays as it was until
// this runs again. An area of {0.5, 0, 0.5, 1} on a 1920 by 1080 screen gives {960, 0, 960, 1080}.
void TouchManager::SetRectZone(Engine::Rect area) {
    const Engine::Screen& screen = Engine::World::Get().GetScreen();
    const auto width = static_cast<float>(screen.width), height = static_cast<float>(screen.height);
    InputRect = Engine::Rect{area.x * width, area.y * height, area.width * width, area.height * height};
}

bool TouchManager::IsTouchInRectZone(Engine::Vector2 position) const {
    if (!settings.useRectZone) return true;
    // The != flips the answer for an inverted zone: a position inside gives true != true, so it is
    // refused.
    return InputRect.Contains(position) != settings.touchZoneInverse;
}

void TouchManager::ActivateMoveTypes() {
    settings.useMoveType = true;
    SetSensitivity(settings.moveTypeSensitivity);
}

void TouchManager::DeactivateMoveTypes() {
    settings.useMoveType = false;
}

void TouchManager::SetSensitivity(float sensitivity) {
    if (!std::isfinite(sensitivity)) {
        Engine::Debug::LogWarning("TouchManager: the move-type sensitivity must be a number; kept as it was");
        return;
    }
    // On a 1920 by 1080 screen, 0.5 gives thresholds of 960 and 540; a higher sensitivity lowers
    // them, down to 0 at 1.
    const float s = std::clamp(sensitivity, 0.0f, 1.0f);
    const Engine::Screen& screen = Engine::World::Get().GetScreen();
    MoveTypeTresholds = {(1 - s) * static_cast<float>(screen.width),
                         (1 - s) * static_cast<float>(screen.height)};
}

void TouchManager::DetectTouchState() {
    const int count = Engine::World::Get().GetInput().TouchCount();
    CurrentTouchState = count >= 2 ? TouchState::DOUBLE : count == 1 ? TouchState::SINGLE : TouchState::NONE;
}

bool TouchManager::IsDragRestrictionApply(Engine::Vector2 diff) const {
    const Engine::Screen& screen = Engine::World::Get().GetScreen();
    // Either axis is enough: at 0.1 on 1920 by 1080, more than 192 pixels across or 108
    // vertically.
    return std::abs(diff.x) > settings.dragTreshold * static_cast<float>(screen.width) ||
           std::abs(diff.y) > settings.dragTreshold * static_cast<float>(screen.height);
}

bool TouchManager::DetectMoveTypes(Engine::Vector2 speed, TouchMoveType& type) const {
    // The horizontal axis is tested first and wins when both are fast: with thresholds of 960 and
    // 540, a speed of (1000, -700) is Right, not Down.
    if (std::abs(speed.x) > MoveTypeTresholds.x) {
        type = speed.x < 0 ? TouchMoveType::Left : TouchMoveType::Right;
        return true;
    }
    if (std::abs(speed.y) > MoveTypeTresholds.y) {
        type = speed.y < 0 ? TouchMoveType::Down : TouchMoveType::Up;
        return true;
    }
    type = TouchMoveType::None;
    return false;
}

void TouchManager::UpdateTouch() {
    Engine::World& world = Engine::World::Get();
    const std::vector<Engine::Touch>& touches = world.GetInput().Touches();
    const float deltaTime = world.GetClock().DeltaTime();

    // DOUBLE is held once reached, until the two-finger branch sees at most one touch or a tracked
    // touch ends in the loop below.
    if (CurrentTouchState != TouchState::DOUBLE) DetectTouchState();

    if (swipe.started) {
        if (swipeTimer <= 0)
            swipe.Cancel();
        else
            swipeTimer -= deltaTime;
    }

    if (CurrentTouchState != TouchState::SINGLE && !settings.overrideDoubleTouchMode) {
        if (CurrentTouchState != TouchState::DOUBLE) return;
        if (settings.useTwoFingerTouch) {
            pinch.CalculatePinch(touches);
            if (pinch.pinchDistanceDelta != 0) OnPinch(pinch.pinchDistanceDelta);
            if (pinch.turnAngleDelta != 0) OnTurn(pinch.turnAngleDelta);
        }
        if (touches.size() <= 1) CurrentTouchState = TouchState::NONE;
        return;
    }

    const std::size_t n = std::min(currentFinger.size(), touches.size());
    for (std::size_t i = 0; i < n; ++i) {
        const Engine::Touch& touch = touches[i];
        if (!Tracked(touch.fingerId)) continue;
        const auto id = static_cast<std::size_t>(touch.fingerId);
        std::optional<FingerTouch>& slot = currentFinger[id];
        switch (touch.phase) {
        case Engine::TouchPhase::Began: {
            // A touch outside the zone ends this frame's processing.
            if (!IsTouchInRectZone(touch.position)) return;
            FingerTouch& finger = slot.emplace();
            finger.id = touch.fingerId;
            finger.current = finger.start = finger.previous = touch.position;
            finger.isOverUI = touch.overUI;
            finger.holdDuration = 0;
            Down(finger);
            break;
        }
        case Engine::TouchPhase::Moved:
        case Engine::TouchPhase::Stationary: {
            if (!IsTouchInRectZone(touch.position)) return;
            // A finger never seen down (it began outside the zone, or while input was off) has no
            // slot to update.
            if (!slot) continue;
            slot->current = touch.position;
            // previousPos still holds the position from when this finger was last processed; it is
            // overwritten only after the switch.
            slot->previous = previousPos[id];
            slot->isOverUI = touch.overUI;
            slot->holdDuration += deltaTime;
            Held(*slot, deltaTime);
            break;
        }
        case Engine::TouchPhase::Ended:
            if (slot) Up(*slot);
            CurrentTouchState = TouchState::NONE;
            slot.reset();
            break;
        case Engine::TouchPhase::Canceled:
            break;
        }
        previousPos[id] = touch.position;
    }
}

void TouchManager::Down(FingerTouch& finger) {
    OnTouchDown.Raise(finger);
    RaiseOnce<const FingerTouch&>(OnNextDown, finger);
    // Any finger going down rearms the move type and restarts the shared swipe with a full timer.
    oneMoveTypePerTouch = true;
    swipe.Start(finger.id, finger.current);
    swipeTimer = settings.swipeMaxDuration;
}

void TouchManager::Held(FingerTouch& finger, float deltaTime) {
    OnTouchHeld.Raise(finger);
    // A zero frame time would divide by zero in the speed below.
    if (!settings.useMoveType || !oneMoveTypePerTouch || deltaTime <= 0) return;
    TouchMoveType type = TouchMoveType::None;
    if (!DetectMoveTypes(finger.delta() / deltaTime, type)) return;
    OnMove.Raise(type);
    LastMoveType = type;
    oneMoveTypePerTouch = false;
}

// Raises exactly one of the two drag events, then OnTap for a short hold, then OnTouchUp, so
// OnTouchUp listeners run after the more specific ones.
void TouchManager::Up(const FingerTouch& finger) {
    if (settings.useDragRestriction && IsDragRestrictionApply(finger.diff()))
        OnTouchUpAfterDrag.Raise(finger);
    else
        OnTouchUpNoDrag.Raise(finger);
    if (finger.holdDuration <= settings.TapTreshold) OnTap.Raise(finger);
    OnTouchUp.Raise(finger);
    RaiseOnce<const FingerTouch&>(OnNextTap, finger);
    swipe.End(finger.current);
    if (!swipe.cancelled && swipe.length >= settings.swipeMinLength) {
        onSwipe.Raise(swipe);
        RaiseOnce<const SwipeInfo&>(onNextSwipe, swipe);
    }
}

} // namespace VorplexTools::TouchInput
