#pragma once
// A glinting nugget on the river bed. Walking over it adds `_dirtValue` to the player's dirt at once
// and counts as a highlighted nugget, which raises the reward of the next sieving run. It lives a
// time drawn from `_removeTimer`; whichever way it goes, it tells the river that spawned it, which
// replaces it.
#include "game/core/MinMax.h"

#include "platform/base/Object.h"
#include "platform/physics/TriggerReceiver.h"
#include "platform/runtime/Component.h"

namespace Engine {
template <typename T> class TypeBuilder;
} // namespace Engine

class River;

class HighlightNugget : public Engine::Component, public Engine::TriggerReceiver {
public:
    // --- scene data
    MinMaxFloat _removeTimer{8, 12}; // lifetime, seconds
    int _dirtValue = 10;

    // Binds the nugget to its river and starts its lifetime.
    void Init(River* script);
    River* RiverScript() const { return _riverScript.Get(); }

    void OnTriggerEnter(Engine::Collider& other) override;

    static void Bind(Engine::TypeBuilder<HighlightNugget>& b);

private:
    Engine::Weak<River> _riverScript;
    bool gone_ = false; // picked up or expired: it reports once
};
