#pragma once
// What a loose resource needs of whoever takes it: whether it may be taken now, where a pull takes it,
// and showing what was taken once the store holds it.
#include "game/core/CoreTypes.h"

#include "platform/base/Math.h"

namespace Engine {
class Component;
}

class ResourceTaker {
public:
    // Whether a piece of `type` is refused now; `unstacked`: it never joins the resource stack.
    virtual bool RefusesPiece(CurrencyType type, bool unstacked) const = 0;
    // A piece of `amount` units has been credited to the store.
    virtual void TookPiece(CurrencyType type, int amount) = 0;
    // Where a pulled piece goes.
    virtual Engine::Vector3 PullTarget() const = 0;
    // The component that takes, so that a piece can tell when it is gone.
    virtual Engine::Component& TakerComponent() = 0;

protected:
    ~ResourceTaker() = default;
};
