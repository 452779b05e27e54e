/*
 * Holds what producing stations share: a one-time check of the scene data, the throw and the
 * gauge. A subclass asks Producing before it starts work, shows progress through SetGauge and
 * calls DropPiece when a piece is done. The pieces in the air are held by drop_, which OnDestroy
 * empties.
 */
#include "game/player/ResourceProducer.h"

#include "platform/base/Log.h"
#include "platform/reflection/Reflection.h"
#include "platform/resources/ObjectTemplate.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Image.h"

using namespace Engine;

void ResourceProducer::Bind(TypeBuilder<ResourceProducer>& b) {
    b.Abstract()
        .Field("_currencyTemplate", &ResourceProducer::_currencyTemplate)
        .Field("_xPlacementLimit", &ResourceProducer::_xPlacementLimit)
        .Field("_zPlacementLimit", &ResourceProducer::_zPlacementLimit)
        .Field("_craftTimer", &ResourceProducer::_craftTimer)
        .Field("_img", &ResourceProducer::_img);
}

bool ResourceProducer::Producing() {
    if (period_ == Period::Unchecked) {
        const TypeInfo* type = Registry::Get().TypeOf(*this);
        const std::string station =
            (type ? type->name : std::string("ResourceProducer")) + " " + Owner().Path();
        // Refused stands unless the last branch lifts it. Either way Unchecked is left behind, so
        // the message appears once and later changes to the fields are not looked at.
        period_ = Period::Refused;
        if (!_currencyTemplate) {
            // Without it a dig site's worker would walk for ever and its gauge fill for nothing.
            Debug::LogError(station + ": _currencyTemplate is missing; it produces nothing");
        } else if (_craftTimer <= 0) {
            // A period of nothing would drop a piece every frame and divide the gauge by zero.
            Debug::LogWarning(station + ": _craftTimer must be above 0 (it is " +
                              std::to_string(_craftTimer) + "); it produces nothing");
        } else {
            period_ = Period::Usable;
        }
    }
    return period_ == Period::Usable;
}

void ResourceProducer::DropPiece(ResourceDrop::Landed landed) {
    if (!_currencyTemplate) return;
    drop_.Drop(*this, *_currencyTemplate, GetTransform().Position(), _xPlacementLimit, _zPlacementLimit,
               kDropHeight, std::move(landed));
}

void ResourceProducer::SetGauge(float fill) {
    if (Image* img = _img.Get()) img->SetFillAmount(fill);
}

// An override in a subclass has to call this one, or its pieces in the air are not cancelled.
void ResourceProducer::OnDestroy() {
    drop_.Cancel();
}
