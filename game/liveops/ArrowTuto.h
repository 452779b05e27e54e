#pragma once
// Put on a guide object that players who have completed the tutorial must not see: half a second
// after its first frame it removes its object if the tutorial is completed.
#include "platform/reflection/Binding.h"
#include "platform/runtime/Component.h"

class ArrowTuto : public Engine::Component {
public:
    static constexpr float kDelay = 0.5f;

    static void Bind(Engine::TypeBuilder<ArrowTuto>& b);

protected:
    void Start() override;

private:
    Engine::Routine RemoveWhenCompleted();
};
