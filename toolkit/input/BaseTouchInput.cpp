/*
 * Ties a component's hooks to the shared touch manager for as long as it is enabled. OnEnable
 * makes the manager if there is none yet, and OnDisable undoes the same seven subscriptions.
 */
#include "toolkit/input/BaseTouchInput.h"

#include "toolkit/input/TouchInputHandler.h"

namespace VorplexTools::TouchInput {

void BaseTouchInput::OnEnable() {
    TouchManager& manager = TouchInputHandler::TOUCH_MANAGER();
    // The second argument marks this component as the owner, which is what RemoveOwner(this)
    // matches; an event added here needs its line in OnDisable too, since the lambdas hold `this`.
    manager.OnTouchDown.Add([this](const FingerTouch& f) { OnDown(f); }, this);
    manager.OnTouchHeld.Add([this](const FingerTouch& f) { OnHeld(f); }, this);
    manager.OnTouchUp.Add([this](const FingerTouch& f) { OnUp(f); }, this);
    manager.OnTap.Add([this](const FingerTouch& f) { OnTap(f); }, this);
    manager.onSwipe.Add([this](const SwipeInfo& s) { OnSwipe(s); }, this);
    manager.OnPinchHeld.Add([this](float v) { OnPinchHeld(v); }, this);
    manager.OnTurnHeld.Add([this](float v) { OnTurnHeld(v); }, this);
}

void BaseTouchInput::OnDisable() {
    // TOUCH_MANAGER() would make a new manager just to unsubscribe from it.
    if (!TouchInputHandler::HasTouchManager()) return;
    TouchManager& manager = TouchInputHandler::TOUCH_MANAGER();
    manager.OnTouchDown.RemoveOwner(this);
    manager.OnTouchHeld.RemoveOwner(this);
    manager.OnTouchUp.RemoveOwner(this);
    manager.OnTap.RemoveOwner(this);
    manager.onSwipe.RemoveOwner(this);
    manager.OnPinchHeld.RemoveOwner(this);
    manager.OnTurnHeld.RemoveOwner(this);
}

} // namespace VorplexTools::TouchInput
