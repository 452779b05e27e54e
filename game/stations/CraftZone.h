#pragma once
// A station that needs no payment: it drops one piece of its resource around itself every
// `_craftTimer` seconds, for ever, and its gauge shows the progress of the next piece.
#include "game/player/ResourceProducer.h"

#include "platform/reflection/Binding.h"

class CraftZone : public ResourceProducer {
public:
    float _timerBuffer = 0;

    static void Bind(Engine::TypeBuilder<CraftZone>& b);

protected:
    void Update() override;
};
