/*
 * Shows the current goal in a panel. SetGoal stores and writes the text, and Update, which Start
 * and SetGoal also call to avoid a frame's delay, shows the panel only while a goal is set, the
 * game state is GAME and the stored level is 0.
 */
#include "game/liveops/GoalLine.h"

#include "game/core/SaveManager.h"
#include "game/core/StateManager.h"

#include "platform/base/Log.h"
#include "platform/reflection/Reflection.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/World.h"
#include "platform/ui/Text.h"

void GoalLine::Bind(Engine::TypeBuilder<GoalLine>& b) {
    b.Field("_panel", &GoalLine::_panel).Field("_text", &GoalLine::_text);
}

GoalLine* GoalLine::Of(Engine::World& world) {
    return world.FindFirst<GoalLine>();
}

void GoalLine::Start() {
    Update();
}

void GoalLine::SetGoal(const std::string& goal) {
    // Logs only a changed goal, so repeating the same one does not fill the log.
    if (goal != goal_ && !goal.empty()) Engine::Debug::Log("Goal: " + goal);
    goal_ = goal;
    if (Engine::Text* t = _text.Get()) t->SetText(goal);
    Update();
}

bool GoalLine::Showing() const {
    const StateManager* states = StateManager::Instance();
    SaveManager* save = SaveManager::Instance();
    return !goal_.empty() && states && states->CurrentState == GameState::GAME && save && save->GetLevel() == 0;
}

void GoalLine::Update() {
    Engine::SceneObject* panel = _panel.Get();
    if (!panel) return;
    const bool shown = Showing();
    // Calls SetActive only on a change, not every frame.
    if (panel->ActiveSelf() != shown) panel->SetActive(shown);
}
