/*
 * Follows one finger through a single open press and derives the gestures from it. Update chooses
 * between Press, HoldFrame and Release by touch phase; those share the start position, last
 * position, start time and finger id. Swipes and taps are judged only at release, from the total
 * displacement and the elapsed game time.
 */
#include "game/core/InputManager.h"

#include "platform/time/Clock.h"
#include "platform/input/Input.h"
#include "platform/reflection/Reflection.h"

#include <cmath>

using Engine::Vector2;
using Engine::Vector3;

void InputManager::Bind(Engine::TypeBuilder<HoldType>& b) {
    b.Value("ScreenPosition", HoldType::ScreenPosition)
        .Value("DeltaFromStart", HoldType::DeltaFromStart)
        .Value("DeltaFromPrevious", HoldType::DeltaFromPrevious);
}

void InputManager::Bind(Engine::TypeBuilder<InputManager>& b) {
    b.Field("m_persistAcrossScene", &InputManager::m_persistAcrossScene)
        .Field("m_tapEnabled", &InputManager::m_tapEnabled)
        .Field("m_maxTapTime", &InputManager::m_maxTapTime)
        .Field("m_maxTapDistance", &InputManager::m_maxTapDistance)
        .Field("m_swipeEnabled", &InputManager::m_swipeEnabled)
        .Field("m_swipeXEnabled", &InputManager::m_swipeXEnabled)
        .Field("m_swipeYEnabled", &InputManager::m_swipeYEnabled)
        .Field("m_minSwipeAmplitude", &InputManager::m_minSwipeAmplitude)
        .Field("m_maxSwipeTime", &InputManager::m_maxSwipeTime)
        .Field("m_holdEnabled", &InputManager::m_holdEnabled)
        .Field("m_holdType", &InputManager::m_holdType);
}

void InputManager::Update() {
    const Engine::Input& input = GetWorld().GetInput();
    if (input.TouchCount() == 0) {
        // The touch vanished without an end phase: released where it was last seen.
        if (m_tapDown) Release(m_touchPreviousPosition);
        return;
    }
    const Engine::Touch& touch = input.GetTouch(0);
    const Vector3 p{touch.position.x, touch.position.y, 0};
    // Another finger is first now: the one that was pressed is gone.
    if (m_tapDown && touch.fingerId != m_fingerId) Release(m_touchPreviousPosition);
    switch (touch.phase) {
    case Engine::TouchPhase::Began:
        // A new touch can begin while the old press is still open; closing it first gives its hold
        // start a matching stop.
        if (m_tapDown) Release(m_touchPreviousPosition);
        Press(p, touch.fingerId, /*seen=*/true);
        break;
    case Engine::TouchPhase::Moved:
    case Engine::TouchPhase::Stationary:
        if (!m_tapDown) Press(p, touch.fingerId, /*seen=*/false);
        // After a press opened just above, both stored positions equal p, so the first move
        // reports a zero delta in either delta mode.
        HoldFrame(p);
        break;
    default:
        // Does nothing when the press is already closed, because Release checks m_tapDown.
        Release(p);
        break;
    }
}

void InputManager::Press(Vector3 p, int finger, bool seen) {
    m_touchStartPosition = m_touchPreviousPosition = p;
    m_tapDown = true;
    m_tapTime = Engine::Time::GameTime();
    m_fingerId = finger;
    m_pressSeen = seen;
    if (seen && m_tapEnabled) OnInputTapDownEvent.Raise({p.x, p.y});
    if (m_holdEnabled) OnInputHoldStartEvent.Raise({p.x, p.y});
}

void InputManager::HoldFrame(Vector3 p) {
    // The value must be taken before the previous position is overwritten: from x 100 to x 130,
    // DeltaFromPrevious gives 30, but the reverse order would give 0.
    if (m_holdEnabled) OnInputHoldMoveEvent.Raise(HoldValue(p));
    m_touchPreviousPosition = p;
}

void InputManager::Release(Vector3 p) {
    if (!m_tapDown) return;
    // When Update passes the last seen position, DeltaFromPrevious yields zero here.
    if (m_holdEnabled) OnInputHoldStopEvent.Raise(HoldValue(p));
    if (m_pressSeen) {
        const Vector3 d = p - m_touchStartPosition;
        ResolveSwipe(d);
        ResolveTap(d);
    }
    // Cleared after the release events are raised, so IsDown() still holds while they go out.
    m_tapDown = false;
    m_fingerId = -1;
}

Vector2 InputManager::HoldValue(Vector3 p) const {
    switch (m_holdType) {
    case HoldType::ScreenPosition:
        return {p.x, p.y};
    case HoldType::DeltaFromStart:
        return {p.x - m_touchStartPosition.x, p.y - m_touchStartPosition.y};
    case HoldType::DeltaFromPrevious:
        return {p.x - m_touchPreviousPosition.x, p.y - m_touchPreviousPosition.y};
    }
    return {p.x, p.y};
}

void InputManager::ResolveSwipe(Vector3 d) {
    if (!m_swipeEnabled) return;
    // Lengths are compared squared, which spares a square root.
    const float min2 = m_minSwipeAmplitude * m_minSwipeAmplitude;
    if (d.x * d.x + d.y * d.y < min2) return;
    if (Engine::Time::GameTime() - m_tapTime > m_maxSwipeTime) return;
    OnInputSwipeEvent.Raise({d.x, d.y});
    // The larger axis wins and a tie goes to horizontal; with one axis disabled the other takes
    // the swipe.
    const bool horizontal = m_swipeXEnabled && (!m_swipeYEnabled || std::abs(d.x) >= std::abs(d.y));
    if (horizontal) {
        // The chosen axis must reach the minimum by itself. With a minimum of 100, (120, -90)
        // raises the general swipe and then right, while (80, 80) is about 113 long and raises
        // only the general one.
        if (d.x * d.x < min2) return;
        if (d.x < 0)
            OnInputSwipeLeft.Raise();
        else
            OnInputSwipeRight.Raise();
    } else if (m_swipeYEnabled) {
        if (d.y * d.y < min2) return;
        if (d.y < 0)
            OnInputSwipeDown.Raise();
        else
            OnInputSwipeUp.Raise();
    }
}

void InputManager::ResolveTap(Vector3 d) {
    if (!m_tapEnabled) return;
    if (d.x * d.x + d.y * d.y > m_maxTapDistance * m_maxTapDistance) return;
    if (Engine::Time::GameTime() - m_tapTime > m_maxTapTime) return;
    // Reports where the finger went down, not where it lifted.
    OnInputTapEvent.Raise({m_touchStartPosition.x, m_touchStartPosition.y});
}
