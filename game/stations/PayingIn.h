#pragma once
// The paying-in routine shared by the unlock spots, the technology table and the stage coach: while
// the player stands in the station, one payment every `moneyWaitTimer` seconds leaves the player's
// store and stack, and the station sends a piece flying to itself for it.
//
// A tick never takes more than the price still to pay: with 25 left at 10 a tick the player pays 10,
// 10 and 5, and what the player has beyond the price stays stored.
#include "game/core/CoreTypes.h"

#include "platform/time/Routine.h"

#include <functional>
#include <string>

namespace Engine {
class Component;
}

class PayingIn {
public:
    // What the routine asks of its station, every tick.
    struct Station {
        std::function<bool()> charging;         // the player is still being charged
        std::function<int()> price;             // the price still to pay
        std::function<CurrencyType()> currency; // the resource paid
        int perTick = 0;                        // the amount asked; 0 asks for one unit
        std::function<void(int taken)> paid;    // the station lowers its price and sends the piece
        std::function<bool()> done;             // none, or true to end after this tick
        Engine::Component* host = nullptr;      // where the payment shows; none shows nothing
    };

    // 1. Ends when the player is no longer charged; otherwise waits `moneyWaitTimer` (and ends if the
    //    player was let go meanwhile).
    // 2. Ends when nothing is left to pay, and 3. when the player has none of the resource.
    // 4. Hands what was taken to the station; ends if it is done; goes back to 1.
    static Engine::Routine Run(Station station);

    // Takes up to `perTick` (one unit for 0) and at most `price` from the player; returns how much.
    static int Take(CurrencyType type, int perTick, int price);

    // The price still to pay stored under `key`, for a station whose full price is `full`, held to 0
    // to `full`: below 0 (an older build overcharged) is paid, above (left by a dearer tier) is the
    // full price.
    static int StoredPrice(const std::string& key, int full);
    // The station goes back to its full price: what was paid towards the price under `key` and not
    // finished (stored above 0 and below `full`) goes back to the player's store. Then `key` holds
    // the full price.
    static void ResetPrice(const std::string& key, int full, CurrencyType currency);
};
