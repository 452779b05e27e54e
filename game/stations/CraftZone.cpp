/*
 * Runs a timer while the base class reports that it is producing, and drops a piece each time the
 * timer reaches the craft time.
 */
#include "game/stations/CraftZone.h"

#include "game/player/Ressource.h"

#include "platform/reflection/Reflection.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/World.h"

using namespace Engine;

void CraftZone::Bind(TypeBuilder<CraftZone>& b) {
    b.Base<ResourceProducer>().Field("_maxLoosePieces", &CraftZone::_maxLoosePieces);
}

void CraftZone::Update() {
    if (!Producing()) return;
    if (_timerBuffer >= _craftTimer) {
        // Returning here leaves the timer at or past the craft time, so the first frame with room
        // drops the piece.
        if (!Drops().HasRoom(_maxLoosePieces)) {
            SetGauge(1);
            return;
        }
        DropPiece([this](SceneObject& piece) {
            piece.SetParent(&Owner());
            if (Ressource* r = piece.GetComponent<Ressource>()) r->SetRessource();
        });
        _timerBuffer = 0;
    }
    _timerBuffer += GetWorld().GetClock().DeltaTime();
    SetGauge(_timerBuffer / _craftTimer);
}
