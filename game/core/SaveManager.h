#pragma once
// The game's only gateway to the preference store: the key, type and default of every stored value,
// the resource amounts and their unlocked flags, levels, analytics counters, switches and the cohort
// draw. Reads with a default create the key; booleans are stored as 1 and 0.
#include "game/core/CoreTypes.h"
#include "game/core/MiniGameRunReporter.h"
#include "game/core/SingletonMB.h"

#include "platform/base/Event.h"
#include "platform/reflection/Binding.h"

#include <string>
#include <vector>

class SaveManager : public SingletonMB<SaveManager> {
public:
    static void Bind(Engine::TypeBuilder<SaveManager>& b);
    using OnCurrencySaveEvent = Engine::Event<>;
    using OnLevelUpEvent = Engine::Event<>;

    OnCurrencySaveEvent OnCurrencySave; // after every SetPlayerCurrency
    OnLevelUpEvent OnLevelUp;           // after SetPlayerLevel

    // The format version this build writes and accepts.
    std::string m_saveVersion = "1.0";

    // --- generic accessors: a present key answers its value; an absent one is created with the default
    int GetInt(const std::string& id, int defaultValue);
    float GetFloat(const std::string& id, float defaultValue);
    std::string GetString(const std::string& id, const std::string& defaultValue);
    // True only when the stored integer is exactly 1.
    bool GetBool(const std::string& id, bool defaultValue);
    void SetInt(const std::string& id, int value);
    void SetFloat(const std::string& id, float value);
    void SetString(const std::string& id, const std::string& value);
    void SetBool(const std::string& id, bool value);
    void ForceSave();
    // One more on a stored counter, held at the int limit rather than wrapping.
    void CountUp(const std::string& id);

    // Deletes every key of the store except KeptKeys(), then writes "v" = m_saveVersion.
    void ClearSave();
    // The keys a clear keeps: the publisher SDK's install and session counters and "AppVersion".
    static const std::vector<std::string>& KeptKeys();

    // An amount read from the store: a damaged negative value reads as 0.
    int GetAmount(const std::string& id, int defaultValue);

    // --- resources
    // Never below 0, whatever a damaged save holds.
    int GetPlayerCurrency(CurrencyType currencyType);
    // Writes the amount and the unlocked flag, then raises OnCurrencySave (even for an unknown type).
    void SetPlayerCurrency(CurrencyType currencyType, int value);
    // Adds `amount` to what is stored, held at the int limit, through SetPlayerCurrency.
    void AddPlayerCurrency(CurrencyType currencyType, int amount);
    void SetPlayerCurrencyUnlock(CurrencyType currencyType);
    bool GetPlayerUnlockCurrency(CurrencyType currencyType);
    // Shortcuts: plain reads and writes, no flag, no event.
    int GetPlayerNuggets() { return GetAmount("PlayerNuggets", 0); }
    void SetPlayerNuggets(int value) { SetInt("PlayerNuggets", value); }
    int GetPlayerGolds() { return GetAmount("PlayerGolds", 0); }
    void SetPlayerGolds(int value) { SetInt("PlayerGolds", value); }
    int GetPlayerMoney() { return GetAmount("PlayerMoney", 0); }
    void SetPlayerMoney(int value) { SetInt("PlayerMoney", value); }
    int GetPlayerJewelry() { return GetAmount("PlayerJewelry", 0); }
    void SetPlayerJewelry(int value) { SetInt("PlayerJewelry", value); }
    int GetPlayerPan() { return GetAmount("PlayerPan", 0); }
    void SetPlayerPan(int value) { SetInt("PlayerPan", value); }

    // --- owed amounts
    // What left the store for a station and is neither in a price nor back yet: the melt's nuggets
    // until its bars are thrown, the pan in a sieving run, an automated station's queued orders and
    // every piece a station threw that the player has not taken. It is written in the same frame
    // as the change that made it, so the store and the ledger always commit together, and a launch
    // gives all of it back (nothing it stands for outlives the process).
    int GetOwed(CurrencyType currencyType);
    void Owe(CurrencyType currencyType, int amount);
    // The owed amount reached its destination (a price, or pieces that are owed in turn).
    void ReleaseOwed(CurrencyType currencyType, int amount);
    // The owed amount comes back to the store.
    void ReturnOwed(CurrencyType currencyType, int amount);
    // Everything owed comes back to the store.
    void ReturnAllOwed();
    // "Owed" and the amount's key: OwedPlayerNuggets; empty for none.
    static std::string OwedKey(CurrencyType currencyType);

    // --- location and player level
    int GetLevel() { return GetInt("Level", 0); }
    // Writes "Level" and resets the three run counters.
    void SetLevel(int level);
    void GoToNextLevel();
    void GoToPrevLevel();
    void ForceLevel(int level) { SetLevel(level); }
    // "Level_" and the number with at least four digits: Level_0003, Level_12345.
    static std::string GetLevelParse(int _level);
    int GetPlayerLevel() { return GetInt("PlayerLevel", 1); }
    void SetPlayerLevel();
    void SetPlayerDebugLevel(int _level) { SetInt("PlayerLevel", _level); }
    int GetLevelNumber() { return GetInt("LevelNumber", 0); }
    void SetLevelNumber() { CountUp("LevelNumber"); }

    // --- analytics counters and timers
    float GetLevelTimer() { return GetFloat("LevelTimer", 0); }
    void SetLevelTimer(float value) { SetFloat("LevelTimer", value); }
    float GetTechLevelTimer() { return GetFloat("TechLevelTimer", 0); }
    void SetTechLevelTimer(float value) { SetFloat("TechLevelTimer", value); }
    int GetDigMini() { return GetInt("DigMini", 0); }
    int GetSieveMini() { return GetInt("SieveMini", 0); }
    int GetMeltMini() { return GetInt("MeltMini", 0); }
    // 0 resets the counter silently; any other value counts one run and reports it to the
    // game-events manager, which reads the counter back.
    void SetDigMini(int value);
    void SetSieveMini(int value);
    void SetMeltMini(int value);

    // --- other counters and settings
    int GetLevelTries() { return GetInt("LevelTries", 0); }
    void AddLevelTry() { CountUp("LevelTries"); }
    void ResetLevelTries() { SetInt("LevelTries", 0); }
    void CountNewGame() { CountUp("GameCount"); }
    int GetGameCount() { return GetInt("GameCount", 0); }
    int GetLastScore() { return GetInt("LastScore", 0); }
    void SetLastScore(int lastScore) { SetInt("LastScore", lastScore); }
    int GetHighScore() { return GetInt("HighScore", 0); }
    void SetHighScore(int highScore) { SetInt("HighScore", highScore); }
    std::string GetPlayerName() { return GetString("PlayerName", "Player"); }
    void SetPlayerName(const std::string& playerName) { SetString("PlayerName", playerName); }
    bool GetSoundEnabled() { return GetBool("SoundEnabled", true); }
    void SetSoundEnabled(bool enabled) { SetBool("SoundEnabled", enabled); }
    bool GetHapticsEnabled() { return GetBool("HapticsEnabled", true); }
    void SetHapticsEnabled(bool enabled) { SetBool("HapticsEnabled", enabled); }

    // --- cohort
    // Draws "Seed" once (1 to 100), reseeds the shared generator with it, then draws 1 or 2.
    void SetPlayerCohorte();
    int GetPlayerCohorte() { return GetInt("PlayerCohorte", 0); }

    // The store key of a resource amount and of its unlocked flag; empty for none.
    static const char* CurrencyKey(CurrencyType currencyType);
    static const char* CurrencyUnlockKey(CurrencyType currencyType);

protected:
    // Registration, then the version check and the return of what the last launch still owed, so
    // that everything reading the store on its own first frame already sees the checked store.
    void Awake() override;

private:
    void CheckSaveVersion();
    void CountRun(const char* key, int value, void (MiniGameRunReporter::*report)());
};
