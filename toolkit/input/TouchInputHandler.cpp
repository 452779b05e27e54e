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

// The touch layer's state in a world.
struct TouchInputShared {
    Engine::Weak<TouchInputHandler> instance;
    std::unique_ptr<TouchManager> manager;
    bool useCursorMode = false;
};

namespace {
TouchInputShared* SharedOf(Engine::World* world) {
    return world ? &world->Shared().Get<TouchInputShared>() : nullptr;
}
// The current world's, without making one: asking makes nothing.
const TouchInputShared* Found() {
    Engine::World* world = Engine::World::Current();
    return world ? world->Shared().Find<TouchInputShared>() : nullptr;
}
} // namespace

TouchInputHandler* TouchInputHandler::INSTANCE() {
    const TouchInputShared* shared = Found();
    return shared ? shared->instance.Get() : nullptr;
}

bool TouchInputHandler::HasTouchManager() {
    const TouchInputShared* shared = Found();
    return shared && shared->manager;
}

bool& TouchInputHandler::USE_CURSOR_MODE() {
    return SharedOf(&Engine::World::Get())->useCursorMode;
}

TouchManager& TouchInputHandler::TOUCH_MANAGER() {
    TouchInputShared& shared = *SharedOf(&Engine::World::Get());
    if (!shared.manager) {
        TouchInputHandler* handler = shared.instance.Get();
        if (!handler)
            Engine::Debug::LogError(
                "TouchInputHandler: no handler in the scene; the touch manager takes the default settings");
        shared.manager = std::make_unique<TouchManager>(handler ? handler->Settings : TouchManagerSettings{});
    }
    return *shared.manager;
}

void TouchInputHandler::Awake() {
    TouchInputShared& shared = *SharedOf(&GetWorld());
    TouchInputHandler* other = shared.instance.Get();
    if (other && other != this) GetWorld().Destroy(&other->Owner());
    shared.instance.Reset(this);
    if (autoEnabledOnStart) {
        StopPending();
        IsInputActive = true;
    }
}

void TouchInputHandler::Update() {
    TouchInputShared& shared = *SharedOf(&GetWorld());
    if (IsInputActive && shared.manager) shared.manager->UpdateTouch();
}

void TouchInputHandler::SetActive(bool value) {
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
    const TouchInputShared* shared = Found();
    if (!shared || !shared->useCursorMode) return;
    Engine::World::Get().GetInput().SetCursorLocked(mode == CursorMode::NAV3D);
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
