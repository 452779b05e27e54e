/*
 * Takes payments from the saved store first, then has the resource stack drop as many items as it
 * can show for them. Both methods return the units actually taken.
 */
#include "game/player/PlayerWallet.h"

#include "game/core/SaveManager.h"
#include "game/player/Haptic.h"
#include "game/player/PlayerStacks.h"

#include "platform/runtime/Component.h"

using namespace Engine;

int PlayerWallet::BuyPart(CurrencyType type, int value) {
    SaveManager* save = SaveManager::Instance();
    const int stored = save->GetPlayerCurrency(type);
    if (stored <= 0) return 0;
    // A payment of nothing or less is one unit: a negative one would add to the store.
    int n = value <= 0 ? 1 : value;
    // Never pays more than is stored: with 5 stored, a request for 8 takes 5 and leaves 0.
    if (n >= stored) n = stored;
    save->SetPlayerCurrency(type, stored - n);
    stacks_.RemoveCurrencyFromStack(type, n);
    return n;
}

int PlayerWallet::GiveResource(CurrencyType type) {
    SaveManager* save = SaveManager::Instance();
    const int stored = save->GetPlayerCurrency(type);
    if (stored <= 0) return 0;
    save->SetPlayerCurrency(type, stored - 1);
    GameHaptic(host_.GetWorld(), HapticType::LightImpact);
    stacks_.RemoveCurrencyFromStack(type, 1);
    return 1;
}
