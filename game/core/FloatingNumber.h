#pragma once
// A number that rises from where something was gained or paid ("+10", "-5") and fades out, then
// removes its object. Amounts that land on the same spot while it is still young add up in it, so a
// handful of pieces taken in a burst reads as one "+12".
#include "platform/base/Math.h"
#include "platform/base/Object.h"
#include "platform/reflection/Binding.h"
#include "platform/runtime/Component.h"

namespace Engine {
class Text;
}

class FloatingNumber : public Engine::Component {
public:
    static void Bind(Engine::TypeBuilder<FloatingNumber>& b);

    // --- scene data
    Engine::Weak<Engine::Text> _text;
    float _rise = 1.5f;       // world units a second
    float _lifetime = 0.9f;   // seconds on the game clock
    float _mergeTime = 0.35f; // seconds during which another amount adds to this one

    // Shows `amount` with its sign ("+N" for a gain, "-N" for a payment) in `color` and starts over.
    void Show(int amount, Engine::Color color);
    // Adds to the amount shown and starts over; false when too old to take it.
    bool Add(int amount);
    int Amount() const { return amount_; }
    float Age() const { return age_; }

    void Update() override;

private:
    void Write();

    int amount_ = 0;
    float age_ = 0;
    Engine::Color color_{1, 1, 1, 1};
};
