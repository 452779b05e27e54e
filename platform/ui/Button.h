#pragma once
// A button: a click on it (press and release over it without a drag) raises `onClick` while it is
// interactable, then makes the calls the scene wired to it (`onClickCalls`, "onClick" in scene data).
#include "platform/base/Event.h"
#include "platform/reflection/Binding.h"
#include "platform/ui/PersistentCall.h"
#include "platform/ui/Selectable.h"

#include <vector>

namespace Engine {

class Button : public Selectable {
public:
    static void Bind(Engine::TypeBuilder<Button>& b);
    Event<> onClick;
    std::vector<PersistentCall> onClickCalls;

    // Clicks the button from code, under the same condition as a touch.
    void Press();

    void OnPointerClick(const PointerEventData& e) override;
    // Reports wired calls that cannot be made (unknown method, missing target) once, at the start.
    void Start() override;
};

} // namespace Engine
