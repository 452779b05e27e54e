#pragma once
// A station that throws pieces of one resource onto the ground around itself (the resource drop) on
// a period, with a gauge for the progress of the next piece: the craft zone and the dig sites. A
// period of 0 or less is refused, with a warning naming the station, and so is a missing template
// (an error): the station produces nothing; a destroyed station takes with it the pieces still in the air.
#include "game/core/MinMax.h"
#include "game/player/ResourceDrop.h"

#include "platform/base/Object.h"
#include "platform/reflection/Binding.h"
#include "platform/runtime/Component.h"

namespace Engine {
class Image;
class ObjectTemplate;
} // namespace Engine

class ResourceProducer : public Engine::Component {
public:
    // Height of the landing spot above the station.
    static constexpr float kDropHeight = 0.5f;

    const Engine::ObjectTemplate* _currencyTemplate = nullptr;
    MinMaxFloat _xPlacementLimit{1, 2};
    MinMaxFloat _zPlacementLimit{1, 2};
    float _craftTimer = 3;
    Engine::Weak<Engine::Image> _img;

    const ResourceDrop& Drops() const { return drop_; }

    static void Bind(Engine::TypeBuilder<ResourceProducer>& b);

protected:
    // The template and the period are usable; checked (and reported) once.
    bool Producing();
    // Throws one piece from the station's position; `landed` gets it if both are still there.
    void DropPiece(ResourceDrop::Landed landed);
    void SetGauge(float fill);

    void OnDestroy() override;

private:
    ResourceDrop drop_;
    enum class Period { Unchecked, Usable, Refused } period_ = Period::Unchecked;
};
