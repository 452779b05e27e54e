#include "game/player/ResourceProducer.h"

#include "platform/reflection/Reflection.h"
#include "platform/resources/ObjectTemplate.h"
#include "platform/runtime/SceneObject.h"
#include "platform/scene/FieldChecks.h"
#include "platform/ui/Image.h"

using namespace Engine;

void ResourceProducer::Bind(TypeBuilder<ResourceProducer>& b) {
    b.Abstract()
        .Field("_currencyTemplate", &ResourceProducer::_currencyTemplate)
        .Required()
        .Field("_xPlacementLimit", &ResourceProducer::_xPlacementLimit)
        .Field("_zPlacementLimit", &ResourceProducer::_zPlacementLimit)
        .Field("_craftTimer", &ResourceProducer::_craftTimer)
        .Above(0)
        .Field("_img", &ResourceProducer::_img);
}

bool ResourceProducer::Producing() {
    if (period_ == Period::Unchecked) {
        // Without a piece a dig site's worker would walk for ever and its gauge fill for nothing; a
        // period of nothing would drop a piece every frame and divide the gauge by zero. Scene data
        // with either is refused when it is read.
        period_ = CheckDeclaredFields(*this, "it produces nothing") ? Period::Usable : Period::Refused;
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
