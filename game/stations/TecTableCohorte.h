#pragma once
// Takes the technology table out of the game in the test cohort: a second after its first frame, and
// at every remote update after that, its object is active exactly when the player is not in the test
// cohort. A hidden table stays subscribed and comes back if the player returns to the basic cohort.
#include "platform/reflection/Binding.h"
#include "platform/runtime/Component.h"

class TecTableCohorte : public Engine::Component {
public:
    static constexpr float kFirstCheckSeconds = 1;

    void UpdateRemote();

    static void Bind(Engine::TypeBuilder<TecTableCohorte>& b);

protected:
    void Start() override;

private:
    Engine::Routine FirstCheck();
    void Apply();
};
