#include "game/stations/CraftZone.h"

#include "game/player/Ressource.h"

#include "platform/base/Log.h"
#include "platform/reflection/Reflection.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/World.h"
#include "platform/ui/Image.h"

using namespace Engine;

void CraftZone::Bind(TypeBuilder<CraftZone>& b) {
    b.Field("_currencyTemplate", &CraftZone::_currencyTemplate)
        .Field("_xPlacementLimit", &CraftZone::_xPlacementLimit)
        .Field("_zPlacementLimit", &CraftZone::_zPlacementLimit)
        .Field("_craftTimer", &CraftZone::_craftTimer)
        .Field("_img", &CraftZone::_img);
}

void CraftZone::Start() {
    // A period of nothing would drop a piece every frame and divide the gauge by zero.
    if (!(_craftTimer > 0)) {
        refused_ = true;
        Debug::LogWarning("CraftZone " + Owner().Path() + ": _craftTimer must be above 0 (it is " +
                          std::to_string(_craftTimer) + "); the zone crafts nothing");
    }
}

void CraftZone::Update() {
    if (refused_) return;
    if (_timerBuffer >= _craftTimer) {
        if (_currencyTemplate) {
            drop_.Drop(*this, *_currencyTemplate, GetTransform().Position(), _xPlacementLimit,
                       _zPlacementLimit, kDropHeight, [this](SceneObject& piece) {
                           piece.SetParent(&Owner());
                           if (Ressource* r = piece.GetComponent<Ressource>()) r->SetRessource();
                       });
        }
        _timerBuffer = 0;
    }
    _timerBuffer += GetWorld().GetClock().DeltaTime();
    if (Image* img = _img.Get()) img->SetFillAmount(_timerBuffer / _craftTimer);
}

void CraftZone::OnDestroy() {
    drop_.Cancel();
}
