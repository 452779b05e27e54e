/*
 * Turns pointer movement into melt, mesh shape and pushes on the nuggets. A press arms the drag,
 * each drag event adds the distance since the last one, and a release asks the station to reset.
 * Init must come first to bind the station, which is told once when the melt is complete.
 */
#include "game/goldchain/Melt.h"

#include "game/core/StateManager.h"
#include "game/goldchain/MelteMiniGame.h"
#include "game/liveops/TutoManager.h"

#include "platform/physics/RigidBody.h"
#include "platform/reflection/Reflection.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/SceneObject.h"

using namespace Engine;

namespace {
// No state manager counts as not in play, so input is ignored.
bool InPlay() {
    const StateManager* states = StateManager::Instance();
    return states && states->CurrentState == GameState::GAME;
}
} // namespace

void Melt::Bind(TypeBuilder<Melt>& b) {
    b.Field("_mesh", &Melt::_mesh)
        .Field("_nuggetRb", &Melt::_nuggetRb)
        .Field("_meltingSpeedMultiplicator", &Melt::_meltingSpeedMultiplicator)
        .Above(0)
        .Field("_xMaxPos", &Melt::_xMaxPos)
        .Field("_zMaxPos", &Melt::_zMaxPos)
        .Field("_movePushForce", &Melt::_movePushForce);
}

void Melt::Init(MelteMiniGame* _melteMiniGame) {
    _parentScript.Reset(_melteMiniGame);
    _goldBarMeltValue = 0;
    _miniGameFinished = false;
    if (MeshRenderer* mesh = _mesh.Get()) mesh->SetBlendShapeWeight(0, 0);
}

void Melt::OnPointerPress(const PointerContact& contact) {
    if (!InPlay()) return;
    // Stays false if the drag helper does not take the press, and later drag events are then
    // ignored.
    pressed_ = drag.Press(GetTransform(), contact.position);
    if (TutoManager* tuto = TutoManager::Instance(); tuto && tuto->IsOpenAt(3)) {
        tuto->SetSwerveTuto(false);
        tuto->EndTuto();
    }
}

void Melt::OnPointerDrag(const PointerContact& contact) {
    Vector3 w;
    if (!InPlay() || !pressed_ || !drag.Follow(contact.position, w)) return;
    const float m = glm::distance(drag.startPos, w);
    // With the default multiplier of 2, a move of 0.5 adds 1.
    _goldBarMeltValue += m * _meltingSpeedMultiplicator;
    // At 99.5 that same move gives 100.5, which finishes the run and is cut back to 100. Later
    // moves pass 100 again, but the flag keeps the station from being told twice.
    if (_goldBarMeltValue > 100) {
        if (!_miniGameFinished) {
            _miniGameFinished = true;
            if (MelteMiniGame* station = _parentScript.Get()) station->MiniGameFinished();
        }
        _goldBarMeltValue = 100;
    }
    if (MeshRenderer* mesh = _mesh.Get()) mesh->SetBlendShapeWeight(0, _goldBarMeltValue);
    MiniGameDrag::Place(GetTransform(), w, kDragHeight, _xMaxPos, _zMaxPos);
    // Needs the old start position, so it must come before the update below, which makes the next
    // event measure only new movement.
    const Vector3 impulse = Normalised(w - drag.startPos) * m * _movePushForce;
    for (auto& rb : _nuggetRb)
        if (RigidBody* body = rb.Get()) body->AddForce(impulse, ForceMode::Impulse);
    drag.startPos = w;
}

void Melt::OnPointerRelease(const PointerContact&) {
    if (!InPlay()) return;
    pressed_ = false;
    if (MelteMiniGame* station = _parentScript.Get()) station->ResetMelt();
}
