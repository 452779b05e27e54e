#include "game/stations/PayingIn.h"

#include "game/core/FXManager.h"
#include "game/core/SaveManager.h"
#include "game/core/SoundManager.h"
#include "game/flow/GameManager.h"
#include "game/player/Player.h"

#include "platform/base/Log.h"
#include "platform/runtime/SceneObject.h"

#include <algorithm>

using namespace Engine;

namespace {
// The tick the game scene's manager sets when there is no manager to ask (a scene without one is
// malformed; the station still works).
constexpr float kDefaultTick = 0.1f;
} // namespace

Routine PayingIn::Run(Station s) {
    while (s.charging()) {
        const GameManager* game = GameManager::Instance();
        co_await WaitForSeconds(game ? game->moneyWaitTimer : kDefaultTick);
        // The station may have let the player go during the wait (a tier or the location done).
        if (!s.charging()) co_return;
        const int price = s.price();
        if (price <= 0) co_return;
        const int taken = Take(s.currency(), s.perTick, price);
        if (taken <= 0) co_return;
        s.paid(taken);
        SoundManager::Play(SoundId::PAY);
        if (s.host) FXManager::Amount(s.host->Owner(), s.host->GetTransform().Position(), -taken);
        if (s.done && s.done()) co_return;
    }
}

int PayingIn::Take(CurrencyType type, int perTick, int price) {
    Player* player = Player::Instance();
    if (!player || price <= 0) return 0;
    const int asked = std::min(perTick <= 0 ? 1 : perTick, price);
    return player->Wallet().BuyPart(type, asked);
}

int PayingIn::StoredPrice(const std::string& key, int full) {
    const int stored = SaveManager::Instance()->GetInt(key, full);
    return std::clamp(stored, 0, std::max(full, 0));
}

void PayingIn::ResetPrice(const std::string& key, int full, CurrencyType currency) {
    SaveManager* save = SaveManager::Instance();
    const int stored = StoredPrice(key, full);
    // Both writes land in one frame's commit: the refund is never stored without the reset.
    if (stored > 0 && stored < full) {
        const int paid = full - stored;
        save->AddPlayerCurrency(currency, paid);
        Debug::Log(key + ": " + std::to_string(paid) + " " + ToString(currency) +
                   " paid towards an unfinished price went back to the player");
    }
    save->SetInt(key, full);
}

