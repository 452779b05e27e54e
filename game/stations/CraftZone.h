#pragma once
// A station that needs no payment: it drops one piece of its resource around itself every
// `_craftTimer` seconds, and its gauge shows the progress of the next piece. While
// `_maxLoosePieces` of its pieces lie untaken (0: no bound) it holds the next one, gauge full, and
// throws it once one of them is taken.
#include "game/player/ResourceProducer.h"

#include "platform/reflection/Binding.h"

class CraftZone : public ResourceProducer {
public:
    float _timerBuffer = 0;
    int _maxLoosePieces = 30;

    static void Bind(Engine::TypeBuilder<CraftZone>& b);

protected:
    void Update() override;
};
