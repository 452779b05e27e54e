/*
 * Runs a button's click from pointer or code through Press, code listeners first and then
 * scene-wired calls, which are checked once in Start.
 */
#include "platform/ui/Button.h"

#include "platform/base/Log.h"
#include "platform/reflection/Reflection.h"
#include "platform/runtime/SceneObject.h"

namespace Engine {

void Button::Press() {
    if (!IsInteractable()) return;
    onClick.Raise();
    // A listener of onClick may have destroyed the button, and the wired calls are then dropped.
    if (!onClickCalls.empty() && !IsDestroyed())
        InvokeCalls(onClickCalls, "Button " + Owner().Path() + ": onClick");
}

void Button::OnPointerClick(const PointerEventData&) {
    Press();
}

void Button::Start() {
    for (const std::string& problem : CheckCalls(onClickCalls, "onClick"))
        Debug::LogError("Button " + Owner().Path() + ": " + problem, this);
}

void Button::Bind(Engine::TypeBuilder<Button>& b) {
    b.Base<Selectable>().Field("onClick", &Button::onClickCalls).Method("Press", &Button::Press);
}

} // namespace Engine
