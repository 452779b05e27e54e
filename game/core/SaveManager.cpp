/*
 * Keeps the player's progress in the preference store through typed accessors that write their
 * default on a first read. Awake first wipes the progress if the stored version differs, then
 * turns the amounts still owed from the last launch back into currency. The owed ledger sits
 * beside the balances under keys of its own: Owe raises it, ReleaseOwed lowers it without paying,
 * and ReturnOwed lowers it and pays the player. Balance changes end in SetPlayerCurrency, which
 * also unlocks the currency and tells the listeners.
 */
#include "game/core/SaveManager.h"

#include "game/core/Amounts.h"
#include "game/core/SoundManager.h"

#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/prefs/Preferences.h"
#include "platform/reflection/Reflection.h"
#include "sdk/internal/AnalyticsManager.h"
#include "toolkit/core/device/AppVersion.h"

#include <algorithm>
#include <cstdio>

using Engine::Preferences;

void SaveManager::Awake() {
    // Must come before the return of owed amounts: the wipe takes the ledger with the rest of the
    // progress, so nothing from a discarded save is paid into the new one.
    CheckSaveVersion();
    // No piece or run of an earlier launch exists any more: what it stood for is the player's.
    ReturnAllOwed();
}

void SaveManager::CheckSaveVersion() {
    // Read without a default: an absent version must not be created before the comparison.
    if (Preferences::GetString("v", "") != m_saveVersion) ClearSave();
    // Read after the possible wipe, so the sound manager receives the setting that is now in
    // force.
    const bool soundEnabled = GetSoundEnabled();
    if (SoundManager* sound = SoundManager::Instance()) sound->SetSoundActive(soundEnabled);
}

const std::vector<std::string>& SaveManager::KeptKeys() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> k = Vorplex::Internal::Analytics::AnalyticsManager::PreferenceKeys();
        k.push_back(VorplexTools::AppVersion::kPreferenceKey);
        return k;
    }();
    return keys;
}

void SaveManager::ClearSave() {
    // The keys written before the first scene describe the installation, not the game's progress:
    // clearing them would count the next launch as a new install.
    std::vector<std::pair<std::string, Engine::PreferenceStore::Value>> kept;
    // The values are copied out before DeleteAll, which would leave nothing to read back. With no
    // current store the list stays empty.
    if (const Engine::PreferenceStore* store = Preferences::Current())
        for (const std::string& key : KeptKeys())
            if (auto it = store->All().find(key); it != store->All().end())
                kept.emplace_back(key, it->second);
    Preferences::DeleteAll();
    for (const auto& [name, value] : kept)
        std::visit(
            // Clang 14 cannot capture a structured binding; an init-capture can.
            [&key = name](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                // Each value goes back through the setter for its own type, so a kept float does
                // not return as an int or a string.
                if constexpr (std::is_same_v<T, std::int32_t>)
                    Preferences::SetInt(key, v);
                else if constexpr (std::is_same_v<T, float>)
                    Preferences::SetFloat(key, v);
                else
                    Preferences::SetString(key, v);
            },
            value);
    // Written after DeleteAll, which would otherwise remove it and make the next launch clear the
    // save again.
    Preferences::SetString("v", m_saveVersion);
}

// ---------------------------------------------------------------- generic accessors

int SaveManager::GetInt(const std::string& id, int defaultValue) {
    // The first read stores the default, so a default changed later in the code does not reach a
    // save that already has the key.
    if (!Preferences::HasKey(id)) {
        Preferences::SetInt(id, defaultValue);
        return defaultValue;
    }
    return Preferences::GetInt(id, defaultValue);
}

float SaveManager::GetFloat(const std::string& id, float defaultValue) {
    if (!Preferences::HasKey(id)) {
        Preferences::SetFloat(id, defaultValue);
        return defaultValue;
    }
    return Preferences::GetFloat(id, defaultValue);
}

std::string SaveManager::GetString(const std::string& id, const std::string& defaultValue) {
    if (!Preferences::HasKey(id)) {
        Preferences::SetString(id, defaultValue);
        return defaultValue;
    }
    return Preferences::GetString(id, defaultValue);
}

bool SaveManager::GetBool(const std::string& id, bool defaultValue) {
    if (!Preferences::HasKey(id)) {
        // Stored through SetBool as 1 or 0, the form the comparison with 1 below expects.
        SetBool(id, defaultValue);
        return defaultValue;
    }
    // Anything but an integer 1 is false (a value of another type included), so a damaged flag
    // never reads as set.
    return Preferences::GetInt(id, 0) == 1;
}

void SaveManager::SetInt(const std::string& id, int value) {
    Preferences::SetInt(id, value);
}
void SaveManager::SetFloat(const std::string& id, float value) {
    Preferences::SetFloat(id, value);
}
void SaveManager::SetString(const std::string& id, const std::string& value) {
    Preferences::SetString(id, value);
}
void SaveManager::SetBool(const std::string& id, bool value) {
    Preferences::SetInt(id, value ? 1 : 0);
}
void SaveManager::ForceSave() {
    Preferences::Save();
}
void SaveManager::CountUp(const std::string& id) {
    SetInt(id, Amounts::Add(GetInt(id, 0), 1));
}

int SaveManager::GetAmount(const std::string& id, int defaultValue) {
    // The correction applies to the returned value; the stored one is not rewritten here.
    return Amounts::NonNegative(GetInt(id, defaultValue));
}

// ---------------------------------------------------------------- resources

const char* SaveManager::CurrencyKey(CurrencyType currencyType) {
    switch (currencyType) {
    case CurrencyType::NUGGET:
        return "PlayerNuggets";
    case CurrencyType::GOLD:
        return "PlayerGolds";
    case CurrencyType::MONEY:
        return "PlayerMoney";
    case CurrencyType::JEWELRY:
        return "PlayerJewelry";
    case CurrencyType::DIRT:
        return "PlayerPan";
    }
    return "";
}

const char* SaveManager::CurrencyUnlockKey(CurrencyType currencyType) {
    switch (currencyType) {
    case CurrencyType::NUGGET:
        return "PlayerNuggetsUnlock";
    case CurrencyType::GOLD:
        return "PlayerGoldsUnlock";
    case CurrencyType::MONEY:
        return "PlayerMoneyUnlock";
    case CurrencyType::JEWELRY:
        return "PlayerJewelryUnlock";
    case CurrencyType::DIRT:
        break; // pans of dirt are never locked
    }
    return "";
}

int SaveManager::GetPlayerCurrency(CurrencyType currencyType) {
    const std::string key = CurrencyKey(currencyType);
    return key.empty() ? 0 : GetAmount(key, 0);
}

void SaveManager::AddPlayerCurrency(CurrencyType currencyType, int amount) {
    // Goes through SetPlayerCurrency, so a payment with a negative amount also marks the currency
    // unlocked and raises the save event.
    SetPlayerCurrency(currencyType, Amounts::Add(GetPlayerCurrency(currencyType), amount));
}

// ---------------------------------------------------------------- owed amounts

std::string SaveManager::OwedKey(CurrencyType currencyType) {
    const std::string key = CurrencyKey(currencyType);
    // Gold is owed under "OwedPlayerGolds". An empty key stays empty; with the prefix added it
    // would pass the callers' empty checks.
    return key.empty() ? key : "Owed" + key;
}

int SaveManager::GetOwed(CurrencyType currencyType) {
    const std::string key = OwedKey(currencyType);
    // Asks HasKey first instead of using GetInt, which would create an entry for every currency
    // merely looked at. An absent entry means nothing is owed.
    return key.empty() || !Preferences::HasKey(key) ? 0 : Amounts::NonNegative(Preferences::GetInt(key, 0));
}

void SaveManager::Owe(CurrencyType currencyType, int amount) {
    const std::string key = OwedKey(currencyType);
    // Zero and negative amounts are ignored, so the ledger can only be lowered through
    // ReleaseOwed. The player's balance is not touched here.
    if (key.empty() || amount <= 0) return;
    SetInt(key, Amounts::Add(GetOwed(currencyType), amount));
}

void SaveManager::ReleaseOwed(CurrencyType currencyType, int amount) {
    const std::string key = OwedKey(currencyType);
    if (key.empty() || amount <= 0) return;
    // Releasing 8 when 5 are owed leaves 0, not -3, and a ledger that reaches 0 loses its key.
    const int left = std::max(0, GetOwed(currencyType) - amount);
    if (left == 0)
        Preferences::DeleteKey(key);
    else
        SetInt(key, left);
}

void SaveManager::ReturnOwed(CurrencyType currencyType, int amount) {
    if (amount <= 0) return;
    // Never more than the ledger holds: a return that was never owed would make value.
    const int back = std::min(amount, GetOwed(currencyType));
    ReleaseOwed(currencyType, amount);
    // Paid after the ledger is lowered, so a listener of the save event does not see the same
    // amount both owed and owned.
    if (back > 0) AddPlayerCurrency(currencyType, back);
}

void SaveManager::ReturnAllOwed() {
    // The currencies are listed by hand: a new one must be added here as well as to CurrencyKey,
    // or its owed amount is not returned at launch.
    for (CurrencyType type : {CurrencyType::NUGGET, CurrencyType::GOLD, CurrencyType::MONEY,
                              CurrencyType::JEWELRY, CurrencyType::DIRT}) {
        const int owed = GetOwed(type);
        if (owed > 0) {
            Engine::Debug::Log("SaveManager: " + std::to_string(owed) + " " + ToString(type) +
                               " owed by the last launch went back to the player");
            ReturnOwed(type, owed);
        } else if (Preferences::HasKey(OwedKey(type))) {
            // The entry exists but reads as nothing owed, so there is nothing to pay and the key
            // is dropped.
            Preferences::DeleteKey(OwedKey(type));
        }
    }
}

void SaveManager::SetPlayerCurrency(CurrencyType currencyType, int value) {
    const std::string key = CurrencyKey(currencyType);
    // The value is stored as given, negative included; GetPlayerCurrency corrects it on reading.
    if (!key.empty()) SetInt(key, value);
    SetPlayerCurrencyUnlock(currencyType);
    // Raised after both writes, so listeners read the new balance and the unlocked state. It is
    // raised even when the value did not change.
    OnCurrencySave.Raise();
}

void SaveManager::SetPlayerCurrencyUnlock(CurrencyType currencyType) {
    const std::string key = CurrencyUnlockKey(currencyType);
    if (key.empty()) return;
    // Written only on the first change; later balances, zero included, leave the currency
    // unlocked.
    if (!GetBool(key, false)) SetBool(key, true);
}

bool SaveManager::GetPlayerUnlockCurrency(CurrencyType currencyType) {
    const std::string key = CurrencyUnlockKey(currencyType);
    // A currency without an unlock key, dirt among them, reads as false.
    return key.empty() ? false : GetBool(key, false);
}

// ---------------------------------------------------------------- levels

void SaveManager::SetLevel(int level) {
    SetInt("Level", level);
    // Zero takes the reset branch of CountRun, so a level change clears the three counters without
    // reporting a finished run.
    SetDigMini(0);
    SetSieveMini(0);
    SetMeltMini(0);
}

void SaveManager::GoToNextLevel() {
    SetLevel(Amounts::Add(GetLevel(), 1));
}

void SaveManager::GoToPrevLevel() {
    // Level 1 is the floor: going back from it sets level 1 again, which still resets the run
    // counters.
    SetLevel(std::max(Amounts::Add(GetLevel(), -1), 1));
}

std::string SaveManager::GetLevelParse(int _level) {
    // Four digits are a minimum width, so 7 gives Level_0007 and 12345 gives Level_12345. The
    // buffer has room for a sign, the ten digits an int can need and the terminator.
    char buf[24];
    // The sign does not count towards the four digits: -3 gives Level_-0003.
    if (_level < 0)
        std::snprintf(buf, sizeof buf, "-%04lld", -static_cast<long long>(_level));
    else
        std::snprintf(buf, sizeof buf, "%04d", _level);
    return std::string("Level_") + buf;
}

void SaveManager::SetPlayerLevel() {
    // Takes no level but adds one to the stored one. This count is separate from "Level", which
    // SetLevel writes.
    SetInt("PlayerLevel", Amounts::Add(GetPlayerLevel(), 1));
    OnLevelUp.Raise();
}

// ---------------------------------------------------------------- run counters

void SaveManager::SetDigMini(int value) {
    CountRun("DigMini", value, &MiniGameRunReporter::SetFinishedDigMiniGame);
}
void SaveManager::SetSieveMini(int value) {
    CountRun("SieveMini", value, &MiniGameRunReporter::SetFinishedSieveMiniGame);
}
void SaveManager::SetMeltMini(int value) {
    CountRun("MeltMini", value, &MiniGameRunReporter::SetFinishedMeltMiniGame);
}

void SaveManager::CountRun(const char* key, int value, void (MiniGameRunReporter::*report)()) {
    // Zero resets the counter. Any other value means one more run and is not itself stored: with 2
    // counted, passing 5 gives 3.
    if (value == 0) {
        SetInt(key, 0);
        return;
    }
    CountUp(key);
    // The count is stored first, so the reporter can read the new total. Without a reporter the
    // run is still counted.
    if (MiniGameRunReporter* reporter = MiniGameRunReporter::Current(GetWorld())) (reporter->*report)();
}

// ---------------------------------------------------------------- cohort

void SaveManager::SetPlayerCohorte() {
    // Zero stands for no seed yet. Once drawn, the seed is stored and reused by later calls.
    if (GetInt("Seed", 0) == 0) SetInt("Seed", Engine::Random::Range(1, 101));
    // Restarting the generator from the stored seed makes the next draw repeatable, so the same
    // seed gives the same cohort. No other draw may come between these two lines, and later draws
    // from this generator continue from the seed too.
    Engine::Random::InitState(GetInt("Seed", 0));
    SetInt("PlayerCohorte", Engine::Random::Range(1, 3));
}

void SaveManager::Bind(Engine::TypeBuilder<SaveManager>& b) {
    // Only these settings are bound for reflection; the progress itself lives in the preference
    // store.
    b.Field("m_persistAcrossScene", &SaveManager::m_persistAcrossScene)
        .Field("m_saveVersion", &SaveManager::m_saveVersion);
}
