#pragma once
// The scene component that owns the one shared touch manager and runs it every frame while input is
// active. The manager is made on first use from the registered handler's settings; a newer handler
// replaces an older one (whose object is destroyed).
#include "toolkit/input/ScriptOrder.h"
#include "toolkit/input/TouchManager.h"
#include "toolkit/input/TouchManagerSettings.h"

#include "platform/base/SharedState.h"
#include "platform/runtime/Component.h"
#include "platform/reflection/Reflection.h"

#include <memory>

namespace VorplexTools::TouchInput {

enum class CursorMode { NAV3D = 0, MENU = 1 };

class TouchInputHandler;

// The world's registered handler, its touch manager and the cursor-mode switch.
struct TouchInputShared {
    Engine::Weak<TouchInputHandler> instance;
    std::unique_ptr<TouchManager> touchManager;
    bool useCursorMode = false; // whether SetCursorMode acts
};

class TouchInputHandler : public Engine::Component {
public:
    // Before the default components, so their frame sees this frame's touch events raised.
    static constexpr int kExecutionOrder = -100;

    // The current world's.
    static TouchInputShared& Shared() { return Engine::SharedState::Current().Get<TouchInputShared>(); }
    static TouchInputHandler* INSTANCE() { return Shared().instance.Get(); }
    // The world's manager, made on first use from INSTANCE's settings.
    static TouchManager& TOUCH_MANAGER();
    static bool HasTouchManager() { return Shared().touchManager != nullptr; }

    bool IsInputActive = false;
    TouchManagerSettings Settings;
    bool autoEnabledOnStart = false;

    void SetActive(bool value);
    void Initialise() { SetActive(true); }
    // Sets the activity after `delay` game seconds; a later call or SetActive replaces it.
    void SetActiveWithDelay(bool value, float delay);
    void ResetControls() {}
    bool PlayerControllerReady() const { return true; }
    // NAV3D locks the cursor, MENU frees it; only with useCursorMode.
    static void SetCursorMode(CursorMode mode);

    // Drops the current world's manager and registration, so that the next use builds the manager
    // afresh from the next handler's settings.
    static void DropTouchManager();

    static void Bind(Engine::TypeBuilder<TouchInputHandler> b);

protected:
    void Awake() override;
    void Update() override;

private:
    void StopPending();

    Engine::RoutineHandle pending_;
};

} // namespace VorplexTools::TouchInput
