#pragma once
// The scene component that owns its world's one touch manager and runs it every frame while input is
// active. The manager is made on first use from the registered handler's settings; a newer handler
// replaces an older one (whose object is destroyed). The registration, the manager and the cursor
// switch belong to the world (its shared registry) and go with it.
#include "toolkit/input/ScriptOrder.h"
#include "toolkit/input/TouchManager.h"
#include "toolkit/input/TouchManagerSettings.h"

#include "platform/runtime/Component.h"
#include "platform/reflection/Reflection.h"

#include <memory>

namespace VorplexTools::TouchInput {

enum class CursorMode { NAV3D = 0, MENU = 1 };

class TouchInputHandler : public Engine::Component {
public:
    // Before the default components, so their frame sees this frame's touch events raised.
    static constexpr int kExecutionOrder = -100;

    // The current world's registered handler, or none.
    static TouchInputHandler* INSTANCE();
    // The current world's manager, made on first use from INSTANCE's settings.
    static TouchManager& TOUCH_MANAGER();
    static bool HasTouchManager();
    // Whether SetCursorMode acts, in the current world (false until set).
    static bool& USE_CURSOR_MODE();

    bool IsInputActive = false;
    TouchManagerSettings Settings;
    bool autoEnabledOnStart = false;

    void SetActive(bool value);
    void Initialise() { SetActive(true); }
    // Sets the activity after `delay` game seconds; a later call or SetActive replaces it.
    void SetActiveWithDelay(bool value, float delay);
    void ResetControls() {}
    bool PlayerControllerReady() const { return true; }
    // NAV3D locks the cursor, MENU frees it; only with USE_CURSOR_MODE.
    static void SetCursorMode(CursorMode mode);

    static void Bind(Engine::TypeBuilder<TouchInputHandler> b);

protected:
    void Awake() override;
    void Update() override;

private:
    void StopPending();

    Engine::RoutineHandle pending_;
};

} // namespace VorplexTools::TouchInput
