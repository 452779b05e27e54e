/*
 * Update picks one touch a frame and Track routes it by phase: Press opens a press, HoldFrame
 * continues it, and Release or Lose closes it. Release alone goes on to test for a swipe and a
 * tap. All of them share the start and previous positions, the press time and the finger id, which
 * hold good only while m_tapDown is set. Steer records the same progress as a move intent, stamped
 * with the frame number so that Intent can reject an old one.
 */
#include "game/core/InputManager.h"

#include "platform/input/Input.h"
#include "platform/reflection/Reflection.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/World.h"
#include "platform/time/Clock.h"
#include "platform/ui/FloatingJoystick.h"

#include <algorithm>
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
    // Cleared every frame, so a Released or Lost phase lasts for one frame and an idle frame reads
    // None.
    m_intent = MoveIntent{};
    m_intentFrame = GetWorld().GetClock().FrameCount();
    const std::vector<Engine::Touch>& touches = GetWorld().GetInput().Touches();
    if (m_tapDown) {
        // Only the press's own finger moves it on; a second finger landing or lifting changes nothing.
        const auto held = std::find_if(touches.begin(), touches.end(),
                                       [&](const Engine::Touch& t) { return t.fingerId == m_fingerId; });
        if (held == touches.end())
            Lose(); // no longer reported, its end never seen
        else
            Track(*held);
        // A frame that closes a press opens no other. A second finger still down is taken up by
        // the next Update, normally as a moved or stationary touch and so as an unseen press.
        return;
    }
    // Idle: the first touch still on the screen. With none, nothing happens.
    for (const Engine::Touch& t : touches)
        if (t.phase != Engine::TouchPhase::Ended && t.phase != Engine::TouchPhase::Canceled) {
            Track(t);
            return;
        }
}

void InputManager::Track(const Engine::Touch& touch) {
    const Vector3 p{touch.position.x, touch.position.y, 0};
    switch (touch.phase) {
    case Engine::TouchPhase::Began:
        // The same finger again while pressed: it lifted while the manager was off. That press is
        // lost, and no tap is made up at its old place.
        if (m_tapDown) Lose();
        // Press leaves m_intent alone: the frame reads None, or Lost if a held press was dropped
        // just above.
        Press(p, touch.fingerId, /*seen=*/true);
        break;
    case Engine::TouchPhase::Moved:
    case Engine::TouchPhase::Stationary:
        // Press sets both reference positions to p, so the hold frame that follows at once reports
        // a zero delta in either delta mode.
        if (!m_tapDown) Press(p, touch.fingerId, /*seen=*/false);
        HoldFrame(p);
        break;
    case Engine::TouchPhase::Ended:
        Release(p);
        break;
    case Engine::TouchPhase::Canceled:
        Lose();
        break;
    }
}

void InputManager::Press(Vector3 p, int finger, bool seen) {
    m_touchStartPosition = m_touchPreviousPosition = p;
    // The state is complete before the events are raised, so a handler that asks IsDown gets true.
    m_tapDown = true;
    m_tapTime = Engine::Time::GameTime();
    m_fingerId = finger;
    m_pressSeen = seen;
    if (seen && m_tapEnabled) OnInputTapDownEvent.Raise({p.x, p.y});
    if (m_holdEnabled) OnInputHoldStartEvent.Raise({p.x, p.y});
}

void InputManager::HoldFrame(Vector3 p) {
    if (m_holdEnabled) {
        // Steering comes before the event, so a handler can already read this frame's intent.
        Steer(MoveIntent::Phase::Held);
        OnInputHoldMoveEvent.Raise(HoldValue(p));
    }
    // Moved on only after HoldValue has used it: x going from 100 to 104 reports 4, where updating
    // first would report 0.
    m_touchPreviousPosition = p;
}

void InputManager::Release(Vector3 p) {
    if (!m_tapDown) return;
    if (m_holdEnabled) {
        Steer(MoveIntent::Phase::Released);
        OnInputHoldStopEvent.Raise(HoldValue(p));
    }
    // Swipe and tap are tested independently. The default limits (at least 100 pixels, at most 10)
    // keep them apart, but settings that overlap let one release raise both.
    if (m_pressSeen) {
        const Vector3 d = p - m_touchStartPosition;
        ResolveSwipe(d);
        ResolveTap(d);
    }
    // Closed last, so IsDown is still true in the handlers of the hold stop, swipe and tap.
    m_tapDown = false;
    m_fingerId = -1;
}

void InputManager::Lose() {
    if (!m_tapDown) return;
    if (m_holdEnabled) {
        Steer(MoveIntent::Phase::Lost);
        // There is no current position to report, so the last known one stands in; with
        // DeltaFromPrevious the value is therefore zero.
        OnInputHoldStopEvent.Raise(HoldValue(m_touchPreviousPosition));
    }
    m_tapDown = false;
    m_fingerId = -1;
}

void InputManager::Steer(MoveIntent::Phase phase) {
    m_intent.phase = phase;
    // Released and Lost keep the zero direction and strength set at the start of Update.
    if (phase != MoveIntent::Phase::Held) return;
    Engine::FloatingJoystick* joystick = m_joystick.Get();
    // The joystick is searched for on first use and again once the weak reference is empty. While
    // the scene has none, the search repeats each hold frame and the intent is Held with no
    // direction.
    if (!joystick) {
        joystick = GetWorld().FindFirst<Engine::FloatingJoystick>();
        m_joystick.Reset(joystick);
    }
    m_intent.direction = joystick ? joystick->Direction() : Vector2(0);
    m_intent.strength = glm::length(m_intent.direction);
}

MoveIntent InputManager::Intent() const {
    // If Update did not run this frame, m_intent is left over from an earlier one and must not
    // keep the player walking.
    if (m_intentFrame != GetWorld().GetClock().FrameCount()) return {};
    return m_intent;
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
    const float min2 = m_minSwipeAmplitude * m_minSwipeAmplitude;
    // Squared lengths are compared to avoid a square root. The general swipe event needs only the
    // whole length, while a direction also needs its own axis to reach the minimum: with a minimum
    // of 100, a drag of (80, 70) has 11300 against 10000 and raises the general event, but 6400 on
    // x raises no direction.
    if (d.x * d.x + d.y * d.y < min2) return;
    if (Engine::Time::GameTime() - m_tapTime > m_maxSwipeTime) return;
    OnInputSwipeEvent.Raise({d.x, d.y});
    // With both axes enabled the larger one wins and a tie counts as horizontal; with one enabled,
    // that axis is used whatever the other did.
    const bool horizontal = m_swipeXEnabled && (!m_swipeYEnabled || std::abs(d.x) >= std::abs(d.y));
    if (horizontal) {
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
    // Only the distance between press and lift counts, so a finger that wandered off and came back
    // can still tap.
    if (d.x * d.x + d.y * d.y > m_maxTapDistance * m_maxTapDistance) return;
    if (Engine::Time::GameTime() - m_tapTime > m_maxTapTime) return;
    // Reports where the finger landed, not where it lifted.
    OnInputTapEvent.Raise({m_touchStartPosition.x, m_touchStartPosition.y});
}
