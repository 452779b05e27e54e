/*
 * Moves the tutorial forward as gameplay calls its methods, showing or hiding guide objects on the
 * way. Callers test IsOpenAt first; the methods themselves check only their once-only flags, and
 * three of them advance tutoStep. Completion is kept both in memory and in the SaveManager.
 */
#include "game/liveops/TutoManager.h"

#include "game/core/SaveManager.h"
#include "game/liveops/CustomEventManager.h"

#include "platform/reflection/Reflection.h"
#include "platform/runtime/SceneObject.h"

namespace {
void Show(const Engine::Weak<Engine::SceneObject>& guide, bool shown) {
    // A guide the scene leaves unset is skipped, and the step still advances.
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
    // Read once here; from then on IsOpenAt relies on the member, not on the store.
    _alreadyLaunch = SaveManager::Instance()->GetBool(c_alreadyLaunch, false);
    Show(_riverArrow, false);
    Show(_sieveArrow, false);
    Show(_upFingerSieve, false);
    Show(_technoArrow, false);
    Show(_swerveTuto, false);
    tutoStep = 0;
}

void TutoManager::SetMoveRiverPos() {
    // A repeated call must not count twice: tutoStep would pass 1, and the moments that wait for
    // step 1 would never open.
    if (moveToRiver) return;
    moveToRiver = true;
    Show(_riverArrow, true);
    ++tutoStep;
}

void TutoManager::DisableRiverArrow() {
    Show(_riverArrow, false);
}

void TutoManager::SetMoveSievePos() {
    if (moveToSieve) return;
    moveToSieve = true;
    Show(_sieveArrow, true);
    ++tutoStep;
}

void TutoManager::EnterSieveGame() {
    if (upFingerFeedback) return;
    upFingerFeedback = true;
    Show(_sieveArrow, false);
    Show(_upFingerSieve, true);
    // Reaches step 3, where the counter stays: no later method raises it, so the remaining moments
    // all test for 3.
    ++tutoStep;
}

void TutoManager::DisableGameUI() {
    Show(_upFingerSieve, false);
}

void TutoManager::SetSwerveTuto(bool _value) {
    Show(_swerveTuto, _value);
}

void TutoManager::SetMoveTablePos() {
    if (moveToTechnotable) return;
    moveToTechnotable = true;
    Show(_technoArrow, true);
    if (CustomEventManager::cohorte()) DisableTableTuto();
}

void TutoManager::DisableTableTuto() {
    Show(_technoArrow, false);
}

void TutoManager::EndTuto() {
    // Both copies are needed: the member closes IsOpenAt at once, and the stored flag is what
    // GetTutoValue gives to ArrowTuto and what the next launch reads.
    _alreadyLaunch = true;
    SaveManager::Instance()->SetBool(c_alreadyLaunch, true);
}

bool TutoManager::GetTutoValue() {
    return SaveManager::Instance()->GetBool(c_alreadyLaunch, false);
}
