/*
 * Owns the shared touch manager and decides when it runs. The manager appears on the first
 * TOUCH_MANAGER() call, and Update drives it only while IsInputActive is set. Activity changes at
 * once through SetActive or later through a routine, of which at most one is kept pending.
 */
#include "toolkit/input/TouchInputHandler.h"

#include "platform/base/Log.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/World.h"

namespace VorplexTools::TouchInput {

namespace {
Engine::Routine SetActiveLater(TouchInputHandler* handler, bool value, float delay) {
    co_await Engine::WaitForSeconds(delay);
    handler->SetActive(value);
}
} // namespace

TouchManager& TouchInputHandler::TOUCH_MANAGER() {
    if (!s_touchManager) {
        TouchInputHandler* handler = INSTANCE.Get();
        if (!handler)
            Engine::Debug::LogError(
                "TouchInputHandler: no handler in the scene; the touch manager takes the default settings");
        // The manager works on its own copy of the settings, so later changes to the handler's
        // Settings do not reach it.
        s_touchManager = std::make_unique<TouchManager>(handler ? handler->Settings : TouchManagerSettings{});
    }
    return *s_touchManager;
}

void TouchInputHandler::Awake() {
    TouchInputHandler* other = INSTANCE.Get();
    // Only the handler is replaced: an existing manager stays, with its listeners and the settings
    // it was made from.
    if (other && other != this) GetWorld().Destroy(&other->Owner());
    INSTANCE.Reset(this);
    if (autoEnabledOnStart) {
        // Otherwise a delayed SetActive(false) still waiting could switch input off again.
        StopPending();
        IsInputActive = true;
    }
}

void TouchInputHandler::Update() {
    // Never makes the manager: until something asks for it, there is nobody to notify.
    if (IsInputActive && s_touchManager) s_touchManager->UpdateTouch();
}

void TouchInputHandler::SetActive(bool value) {
    StopPending();
    IsInputActive = value;
}

void TouchInputHandler::SetActiveWithDelay(bool value, float delay) {
    // Dropping the earlier request first means the last call wins, even if its delay is the longer
    // one.
    StopPending();
    pending_ = StartRoutine(SetActiveLater(this, value, delay), "SetActiveWithDelay");
}

void TouchInputHandler::StopPending() {
    if (pending_) StopRoutine(pending_);
    pending_ = {};
}

void TouchInputHandler::SetCursorMode(CursorMode mode) {
    if (!USE_CURSOR_MODE) return;
    if (Engine::World* world = Engine::World::Current())
        world->GetInput().SetCursorLocked(mode == CursorMode::NAV3D);
}

void TouchInputHandler::ResetShared() {
    s_touchManager.reset();
    INSTANCE.Reset();
    USE_CURSOR_MODE = false;
}

void TouchInputHandler::Bind(Engine::TypeBuilder<TouchInputHandler> b) {
    b.Attribute(ScriptOrder(kExecutionOrder))
        .Field("Settings", &TouchInputHandler::Settings)
        .Field("autoEnabledOnStart", &TouchInputHandler::autoEnabledOnStart)
        .Field("IsInputActive", &TouchInputHandler::IsInputActive)
        .Method("SetActive", &TouchInputHandler::SetActive, {"value"})
        .Method("SetActiveWithDelay", &TouchInputHandler::SetActiveWithDelay, {"value", "delay"});
}

} // namespace VorplexTools::TouchInput
