/*
 * Shows and hides the guide objects and writes the goal text as gameplay reports each moment of
 * the first play. Callers test IsOpenAt before they call; three once-only moments raise the step
 * to 1, 2 and 3, and the rest change only what is shown. Start has to run before the first moment,
 * because it zeroes the step without clearing the once-only flags.
 */
#include "game/liveops/TutoManager.h"

#include "game/core/SaveManager.h"
#include "game/liveops/CustomEventManager.h"
#include "game/liveops/GoalLine.h"

#include "platform/reflection/Reflection.h"
#include "platform/runtime/SceneObject.h"

namespace {
void Show(const Engine::Weak<Engine::SceneObject>& guide, bool shown) {
    if (Engine::SceneObject* o = guide.Get()) o->SetActive(shown);
}
} // namespace

void TutoManager::Bind(Engine::TypeBuilder<TutoManager>& b) {
    b.Field("m_persistAcrossScene", &TutoManager::m_persistAcrossScene)
        .Field("_riverArrow", &TutoManager::_riverArrow)
        .Field("_sieveArrow", &TutoManager::_sieveArrow)
        .Field("_upFingerSieve", &TutoManager::_upFingerSieve)
        .Field("_technoArrow", &TutoManager::_technoArrow)
        .Field("_swerveTuto", &TutoManager::_swerveTuto)
        .Field("_goalLine", &TutoManager::_goalLine)
        .Field("_goalRiver", &TutoManager::_goalRiver)
        .Field("_goalFill", &TutoManager::_goalFill)
        .Field("_goalSieve", &TutoManager::_goalSieve)
        .Field("_goalLift", &TutoManager::_goalLift)
        .Field("_goalWash", &TutoManager::_goalWash)
        .Field("_goalTable", &TutoManager::_goalTable)
        .Field("_goalMelt", &TutoManager::_goalMelt)
        .Field("_goalStir", &TutoManager::_goalStir)
        .Field("_goalDone", &TutoManager::_goalDone)
        .Method("SetMoveRiverPos", &TutoManager::SetMoveRiverPos)
        .Method("DisableRiverArrow", &TutoManager::DisableRiverArrow)
        .Method("SetMoveSievePos", &TutoManager::SetMoveSievePos)
        .Method("EnterSieveGame", &TutoManager::EnterSieveGame)
        .Method("DisableGameUI", &TutoManager::DisableGameUI)
        .Method("SetSwerveTuto", &TutoManager::SetSwerveTuto, {"_value"})
        .Method("SetMoveTablePos", &TutoManager::SetMoveTablePos)
        .Method("DisableTableTuto", &TutoManager::DisableTableTuto)
        .Method("EndTuto", &TutoManager::EndTuto);
}

void TutoManager::Start() {
    // Until this is read the flag is false, so IsOpenAt(0) holds even for a player who has
    // finished. The SaveManager instance must already exist.
    _alreadyLaunch = SaveManager::Instance()->GetBool(c_alreadyLaunch, false);
    Show(_riverArrow, false);
    Show(_sieveArrow, false);
    Show(_upFingerSieve, false);
    Show(_technoArrow, false);
    Show(_swerveTuto, false);
    tutoStep = 0;
}

void TutoManager::SetMoveRiverPos() {
    // A second call must not count again: a step of 2 here would close the moments that wait for
    // step 1.
    if (moveToRiver) return;
    moveToRiver = true;
    Show(_riverArrow, true);
    SetGoal(_goalRiver);
    ++tutoStep;
}

// There is no once-only flag here: the caller's test for step 1 keeps a later visit to the river
// from writing over a newer goal.
void TutoManager::DisableRiverArrow() {
    Show(_riverArrow, false);
    SetGoal(_goalFill);
}

void TutoManager::SetMoveSievePos() {
    if (moveToSieve) return;
    moveToSieve = true;
    Show(_sieveArrow, true);
    SetGoal(_goalSieve);
    ++tutoStep;
}

void TutoManager::EnterSieveGame() {
    if (upFingerFeedback) return;
    upFingerFeedback = true;
    Show(_sieveArrow, false);
    Show(_upFingerSieve, true);
    SetGoal(_goalLift);
    ++tutoStep;
}

void TutoManager::DisableGameUI() {
    Show(_upFingerSieve, false);
}

// Hiding the guide leaves the goal text as it is until the next moment writes its own.
void TutoManager::SetSwerveTuto(bool _value) {
    Show(_swerveTuto, _value);
    // Shown first in the sieve, then, once the table has been pointed at, in the crucible.
    if (_value) SetGoal(moveToTechnotable ? _goalStir : _goalWash);
}

void TutoManager::SetMoveTablePos() {
    if (moveToTechnotable) return;
    // SetSwerveTuto reads this flag too, and from here on writes the stir text. The step stays at
    // 3.
    moveToTechnotable = true;
    Show(_technoArrow, true);
    SetGoal(_goalTable);
    // For the cohort the melt text replaces the table text within this same call.
    if (CustomEventManager::cohorte()) DisableTableTuto();
}

void TutoManager::DisableTableTuto() {
    Show(_technoArrow, false);
    SetGoal(_goalMelt);
}

void TutoManager::SetGoal(const std::string& goal) {
    if (GoalLine* line = _goalLine.Get()) line->SetGoal(goal);
}

void TutoManager::EndTuto() {
    // Tested before the flag is set below, so only the first completion writes the done text and a
    // repeated call leaves a newer goal alone.
    if (!_alreadyLaunch) SetGoal(_goalDone);
    _alreadyLaunch = true;
    SaveManager::Instance()->SetBool(c_alreadyLaunch, true);
}

bool TutoManager::GetTutoValue() {
    return SaveManager::Instance()->GetBool(c_alreadyLaunch, false);
}
