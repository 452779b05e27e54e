/*
 * Puts debugging shortcuts behind components whose methods reflection can call. Currency amounts
 * go to the save store and a restart goes through the game manager, while the two test scripts ask
 * the level manager directly for a level by index.
 */
#include "game/flow/DebugManager.h"

#include "game/core/SaveManager.h"
#include "game/flow/GameManager.h"

#include "platform/reflection/Reflection.h"
#include "toolkit/inspector/Command.h"
#include "toolkit/levels/LevelManager.h"

namespace {
// Bypasses GameManager, so neither the stored level nor its pending-load flag changes. Without a
// level manager the call does nothing.
void LoadByIndex(int index) {
    if (auto* levels = VorplexTools::Levels::LevelManager::Instance())
        levels->LoadLevel(index, {}, {}, {}, true);
}
} // namespace

void DebugManager::Bind(Engine::TypeBuilder<DebugManager>& b) {
    using VorplexTools::Velkor::Command;
    b.Field("PlayerNugget", &DebugManager::PlayerNugget)
        .Attribute(Command(""))
        .Field("PlayerGold", &DebugManager::PlayerGold)
        .Attribute(Command(""))
        .Field("PlayerMoney", &DebugManager::PlayerMoney)
        .Attribute(Command(""))
        .Method("ApplyMoney", &DebugManager::ApplyMoney)
        .Attribute(Command(""))
        .Method("RestartLevel", &DebugManager::RestartLevel)
        .Attribute(Command(""));
}

void DebugManager::ApplyMoney() {
    SaveManager* save = SaveManager::Instance();
    // All three amounts are written on each call, so a field left at 0 stores 0 for its resource.
    save->SetPlayerCurrency(CurrencyType::NUGGET, PlayerNugget);
    save->SetPlayerCurrency(CurrencyType::GOLD, PlayerGold);
    save->SetPlayerCurrency(CurrencyType::MONEY, PlayerMoney);
}

void DebugManager::RestartLevel() {
    // Passing false keeps the stored level, so the same location is built again. If a load is
    // pending, the restart waits in GameManager's queue.
    if (GameManager* game = GameManager::Instance()) game->CompleteLevel(false);
}

void StartTestScript::Bind(Engine::TypeBuilder<StartTestScript>&) {}

void StartTestScript::Start() {
    LoadByIndex(1);
}

void MenuTestScript::Bind(Engine::TypeBuilder<MenuTestScript>& b) {
    b.Method("LoadLevel", &MenuTestScript::LoadLevel, {"i"});
}

void MenuTestScript::LoadLevel(int i) {
    LoadByIndex(i);
}
