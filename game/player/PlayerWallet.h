#pragma once
// The player's paying: units leave the store and the resource stack shows fewer.
#include "game/core/CoreTypes.h"

namespace Engine {
class Component;
}

class PlayerStacks;

class PlayerWallet {
public:
    PlayerWallet(Engine::Component& host, PlayerStacks& stacks) : host_(host), stacks_(stacks) {}
    PlayerWallet(const PlayerWallet&) = delete;
    PlayerWallet& operator=(const PlayerWallet&) = delete;

    // Pays up to `value` units (1 when `value` is 0 or less) of what is stored; returns how many.
    int BuyPart(CurrencyType type, int value);
    // Pays one unit with a light pulse; 0 when nothing is stored.
    int GiveResource(CurrencyType type);

private:
    Engine::Component& host_;
    PlayerStacks& stacks_;
};
