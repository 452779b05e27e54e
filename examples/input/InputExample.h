#pragma once
// A diagnostic display of the touch manager: a row per finger down (id, over UI, distance from the
// start, hold time) under `panel`, a marker shown briefly where a tap lands, and a log line per swipe
// and per frame of pinch or turn.
#include "toolkit/input/BaseTouchInput.h"

#include "platform/reflection/Reflection.h"
#include "platform/ui/Text.h"

#include <map>
#include <string>

namespace VorplexTools::TouchInput {

class InputExample : public BaseTouchInput {
public:
    // Where the finger rows go (a UI element), one below the other from its top.
    Engine::Weak<Engine::SceneObject> panel;
    float rowHeight = 36;
    int fontSize = 22;
    // Shown for 0.1 s where a tap lands.
    Engine::Weak<Engine::SceneObject> tapMarker;

    // The row of a finger that is down, or nullptr.
    Engine::Text* RowOf(int fingerId) const;
    static std::string RowText(const FingerTouch& finger);

    static void Bind(Engine::TypeBuilder<InputExample> b);

protected:
    void OnDown(const FingerTouch& finger) override;
    void OnHeld(const FingerTouch& finger) override;
    void OnUp(const FingerTouch& finger) override;
    void OnTap(const FingerTouch& finger) override;
    void OnSwipe(const SwipeInfo& swipe) override;
    void OnPinchHeld(float distanceDelta) override;
    void OnTurnHeld(float angleDelta) override;

private:
    void LayOutRows();

    std::map<int, Engine::Weak<Engine::Text>> rows_;
    Engine::RoutineHandle markerRoutine_;
};

} // namespace VorplexTools::TouchInput
