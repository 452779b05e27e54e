#pragma once
// The base of components that receive the shared touch manager's events: while enabled, its hooks
// hear the manager's down, held, up, tap and swipe events (and, where a receiver wants them, the
// pinch and the turn of two-finger mode).
#include "toolkit/input/FingerTouch.h"
#include "toolkit/input/SwipeInfo.h"

#include "platform/runtime/Component.h"

namespace VorplexTools::TouchInput {

class BaseTouchInput : public Engine::Component {
protected:
    virtual void OnDown(const FingerTouch& finger) = 0;
    virtual void OnHeld(const FingerTouch& finger) = 0;
    virtual void OnUp(const FingerTouch& finger) = 0;
    virtual void OnTap(const FingerTouch& finger) = 0;
    virtual void OnSwipe(const SwipeInfo& swipe) = 0;
    virtual void OnPinchHeld(float /*distanceDelta*/) {}
    virtual void OnTurnHeld(float /*angleDelta*/) {}

    // Subscribing and unsubscribing are this base's alone.
    void OnEnable() final;
    void OnDisable() final;
};

} // namespace VorplexTools::TouchInput
