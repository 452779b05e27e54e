#pragma once
// A producer that keeps count of its pieces lying on the ground: a piece it dropped lowers the count
// when it is collected, whatever the piece is.
#include "game/player/ResourceProducer.h"

class DigSite : public ResourceProducer {
public:
    // Pieces dropped and not yet collected.
    int digStack() const { return digStack_; }
    void setDigStack(int value) { digStack_ = value; }

private:
    int digStack_ = 0;
};
