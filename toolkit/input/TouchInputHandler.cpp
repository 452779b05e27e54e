/*
 * Registers the newest awakened handler in the world's shared state and forwards its frame updates
 * to the touch manager kept there. The manager outlives a handler replacement, because Awake swaps
 * only the registration. Update never builds it, so no touch is processed until some caller has
 * asked for TOUCH_MANAGER.
 */
#include "toolkit/input/TouchInputHandler.h"

#include "platform/base/Log.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/World.h"

namespace VorplexTools::TouchInput {

namespace {
// Finishes through SetActive instead of writing the flag, so pending_ is cleared along with the
// change.
Engine::Routine SetActiveLater(TouchInputHandler* handler, bool value, float delay) {
    co_await Engine::WaitForSeconds(delay);
    handler->SetActive(value);
}
} // namespace

TouchManager& TouchInputHandler::TOUCH_MANAGER() {
    TouchInputShared& shared = Shared();
    if (!shared.touchManager) {
        TouchInputHandler* handler = shared.instance.Get();
        if (!handler)
            Engine::Debug::LogError(
                "TouchInputHandler: no handler in the scene; the touch manager takes the default settings");
        // The manager copies the settings, so later edits to the handler's Settings do not reach a
        // manager that already exists.
        shared.touchManager =
            std::make_unique<TouchManager>(handler ? handler->Settings : TouchManagerSettings{});
    }
    return *shared.touchManager;
}

void TouchInputHandler::Awake() {
    TouchInputShared& shared = GetWorld().Shared().Get<TouchInputShared>();
    TouchInputHandler* other = shared.instance.Get();
    if (other && other != this) GetWorld().Destroy(&other->Owner());
    shared.instance.Reset(this);
    if (autoEnabledOnStart) {
        StopPending();
        IsInputActive = true;
    }
}

void TouchInputHandler::Update() {
    if (!IsInputActive) return;
    if (TouchManager* manager = GetWorld().Shared().Get<TouchInputShared>().touchManager.get())
        manager->UpdateTouch();
}

void TouchInputHandler::SetActive(bool value) {
    // A delayed change still waiting would otherwise overwrite this value when its time ran out.
    StopPending();
    IsInputActive = value;
}

void TouchInputHandler::SetActiveWithDelay(bool value, float delay) {
    StopPending();
    pending_ = StartRoutine(SetActiveLater(this, value, delay), "SetActiveWithDelay");
}

void TouchInputHandler::StopPending() {
    if (pending_) StopRoutine(pending_);
    pending_ = {};
}

void TouchInputHandler::SetCursorMode(CursorMode mode) {
    if (!Shared().useCursorMode) return;
    if (Engine::World* world = Engine::World::Current())
        world->GetInput().SetCursorLocked(mode == CursorMode::NAV3D);
}

// References obtained from TOUCH_MANAGER dangle after this, and subscriptions to the old manager's
// events go with it. Until another handler awakes, a new manager gets default settings.
void TouchInputHandler::DropTouchManager() {
    TouchInputShared& shared = Shared();
    shared.touchManager.reset();
    shared.instance.Reset();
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
