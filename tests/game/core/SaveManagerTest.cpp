/*
 * Checks what SaveManager keeps in the preference store: the version check at launch, defaults,
 * currencies, levels, the run counters, the cohort seed and the ledger of owed amounts. The
 * manager does its launch work inside AddSave, so a test fills the store and creates any
 * SoundManager before that call, then compares the manager's answers with the raw keys. Many tests
 * look at the store directly, because key names and stored values have to stay readable from one
 * launch to the next. The later tests feed it damaged or extreme values.
 */
#include "tests/support/TestWorld.h"

#include "game/core/SaveManager.h"
#include "game/core/SoundManager.h"

#include "platform/base/Random.h"
#include "platform/prefs/Preferences.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

using namespace Engine;
using namespace Engine::Testing;

namespace {

// A world with a preference store; the save store is added on demand so a test can fill the
// store first, as an earlier launch would have.
struct SaveFixture : ::testing::Test {
    // Must be declared before store, which is a reference into a system that this world owns.
    TestWorld tw;
    PreferenceStore& store = tw->AddSystem<PreferenceSystem>(tw.world()).Store();

    // The creation hook has run when this returns: the version has been checked, the sound switch
    // applied and owed amounts paid back.
    SaveManager* AddSave() { return tw.Create("SaveManager")->AddComponent<SaveManager>(); }
};

// Notes each reported run along with the counter read from the store at that moment, so a report
// sent before the counter was written would show the old number, or -1 for a missing key.
struct RecordingReporter : Component, MiniGameRunReporter {
    std::vector<std::string> heard;
    void SetFinishedDigMiniGame() override { heard.push_back("Dig " + Count("DigMini")); }
    void SetFinishedSieveMiniGame() override { heard.push_back("Sieve " + Count("SieveMini")); }
    void SetFinishedMeltMiniGame() override { heard.push_back("Melt " + Count("MeltMini")); }
    static std::string Count(const char* key) { return std::to_string(Preferences::GetInt(key, -1)); }
};

} // namespace

TEST_F(SaveFixture, AnEmptyStoreGetsTheVersionAndTheSoundSwitchOnCreation) {
    auto* sound = tw.Create("SoundManager")->AddComponent<SoundManager>();
    // Switched off first, so that finding it on afterwards proves that the save manager set it.
    sound->SetSoundActive(false);
    AddSave();
    EXPECT_EQ(store.GetString("v"), "1.0");
    EXPECT_EQ(store.GetInt("SoundEnabled", -1), 1);
    EXPECT_TRUE(sound->m_active);
    // Just the version and the sound switch; a key written by anything else at launch would show
    // up here.
    EXPECT_EQ(store.All().size(), 2u);
}

TEST_F(SaveFixture, AStaleVersionClearsEveryKeyOfEveryPartButTheInstallationsOwn) {
    // Any version other than the current one makes the launch clear the store, so this must be in
    // place before AddSave.
    store.SetString("v", "0.9");
    store.SetInt("PlayerGolds", 40);
    store.SetInt("Stand_price", 12);
    store.SetInt("SoundEnabled", 0);
    // Written before the first scene by the version tracker and the publisher SDK.
    store.SetString("AppVersion", "1.2.0");
    store.SetInt("AppInstalledEventFired", 1);
    store.SetInt("FirstLaunch", 0);
    store.SetInt("SessionCount", 4);
    AddSave();
    EXPECT_EQ(store.GetString("v"), "1.0");
    EXPECT_FALSE(store.HasKey("PlayerGolds"));
    EXPECT_FALSE(store.HasKey("Stand_price"));
    EXPECT_EQ(store.GetInt("SoundEnabled", -1), 1) << "the switch is read back with its default";
    EXPECT_EQ(store.GetString("AppVersion"), "1.2.0");
    EXPECT_EQ(store.GetInt("AppInstalledEventFired", -1), 1);
    EXPECT_EQ(store.GetInt("FirstLaunch", -1), 0);
    EXPECT_EQ(store.GetInt("SessionCount", -1), 4);
    // The four keys of the installation, the new version and the recreated sound switch.
    EXPECT_EQ(store.All().size(), 6u);
}

TEST_F(SaveFixture, TheCurrentVersionKeepsTheStoreAndItsSoundSwitch) {
    store.SetString("v", "1.0");
    store.SetInt("PlayerGolds", 40);
    store.SetInt("SoundEnabled", 0);
    auto* sound = tw.Create("SoundManager")->AddComponent<SoundManager>();
    AddSave();
    EXPECT_EQ(store.GetInt("PlayerGolds"), 40);
    EXPECT_FALSE(sound->m_active);
}

TEST_F(SaveFixture, ReadsCreateTheirDefaultsAndBooleansAreTrueOnlyForOne) {
    SaveManager* save = AddSave();
    // Reading a missing key also writes its default, which the raw reads after each getter
    // confirm.
    EXPECT_EQ(save->GetPlayerLevel(), 1);
    EXPECT_EQ(store.GetInt("PlayerLevel"), 1);
    EXPECT_EQ(save->GetLevel(), 0);
    EXPECT_TRUE(store.HasKey("Level"));
    EXPECT_EQ(save->GetPlayerName(), "Player");
    EXPECT_EQ(store.GetString("PlayerName"), "Player");
    EXPECT_FLOAT_EQ(save->GetFloat("Ratio", 2.5f), 2.5f);
    EXPECT_FLOAT_EQ(store.GetFloat("Ratio"), 2.5f);

    struct Case {
        std::int32_t stored;
        bool expected;
    };
    // The default passed is true, so the false results come from the stored value and not from a
    // fallback.
    for (const Case c : {Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}}) {
        store.SetInt("Flag", c.stored);
        EXPECT_EQ(save->GetBool("Flag", true), c.expected) << c.stored;
    }
    store.SetString("Flag", "1");
    EXPECT_FALSE(save->GetBool("Flag", true)) << "a flag stored as text is not a 1";

    save->SetBool("Other", true);
    EXPECT_EQ(store.GetInt("Other"), 1);
    save->SetHapticsEnabled(false);
    EXPECT_EQ(store.GetInt("HapticsEnabled", -1), 0);
    EXPECT_FALSE(save->GetHapticsEnabled());
}

TEST_F(SaveFixture, CurrencyWritesSetTheUnlockedFlagAndRaiseTheEventOnce) {
    SaveManager* save = AddSave();
    std::vector<std::string> heard;
    // The listener reads the raw store, so it shows that both the amount and the unlock flag are
    // written before the event goes out.
    save->OnCurrencySave.Add([&] {
        heard.push_back("saved golds=" + std::to_string(store.GetInt("PlayerGolds", -1)) +
                        " unlock=" + std::to_string(store.GetInt("PlayerGoldsUnlock", -1)));
    });

    // Even an amount of 0 unlocks the currency: the flag records that it was ever set, not that
    // the player has any.
    save->SetPlayerCurrency(CurrencyType::GOLD, 0);
    EXPECT_EQ(heard, std::vector<std::string>{"saved golds=0 unlock=1"});
    EXPECT_TRUE(save->GetPlayerUnlockCurrency(CurrencyType::GOLD));
    save->SetPlayerCurrency(CurrencyType::GOLD, 7);
    EXPECT_EQ(save->GetPlayerCurrency(CurrencyType::GOLD), 7);
    EXPECT_EQ(heard.size(), 2u);

    // Dirt is stored under PlayerPan and has no unlock flag, so asking for one gives false even
    // after a write.
    save->SetPlayerCurrency(CurrencyType::DIRT, 3);
    EXPECT_EQ(store.GetInt("PlayerPan"), 3);
    EXPECT_EQ(heard.size(), 3u);
    EXPECT_FALSE(save->GetPlayerUnlockCurrency(CurrencyType::DIRT));

    // Counted before the unknown type is used, so that a key created by the write or by either of
    // the two reads would be noticed.
    const std::size_t keys = store.All().size();
    save->SetPlayerCurrency(static_cast<CurrencyType>(9), 5);
    EXPECT_EQ(heard.size(), 4u) << "an unknown type writes nothing but still raises the event";
    EXPECT_EQ(save->GetPlayerCurrency(static_cast<CurrencyType>(9)), 0);
    EXPECT_FALSE(save->GetPlayerUnlockCurrency(static_cast<CurrencyType>(9)));
    EXPECT_EQ(store.All().size(), keys) << "no unlock key for dirt or unknown types, no amount key";

    save->SetPlayerNuggets(4);
    EXPECT_EQ(save->GetPlayerCurrency(CurrencyType::NUGGET), 4);
    EXPECT_FALSE(store.HasKey("PlayerNuggetsUnlock")) << "the shortcuts write the amount only";
    EXPECT_EQ(heard.size(), 4u);
}

TEST_F(SaveFixture, LevelChangesResetTheRunCountersAndReportOnlyCountedRuns) {
    SaveManager* save = AddSave();
    auto* reporter = tw.Create("events")->AddComponent<RecordingReporter>();
    // The same object is passed twice, once as the component and once as the interface it
    // implements.
    MiniGameRunReporter::Install(reporter, reporter);

    // Passing 1 counts one more run rather than storing a 1, hence Sieve 1 and then Sieve 2.
    save->SetSieveMini(1);
    save->SetSieveMini(1);
    save->SetDigMini(1);
    EXPECT_EQ(reporter->heard, (std::vector<std::string>{"Sieve 1", "Sieve 2", "Dig 1"}));
    EXPECT_EQ(save->GetMeltMini(), 0);

    struct Case {
        int from;
        int expected;
    };
    // Going back stops at level 1: 5 becomes 4, 1 stays, and 0 is lifted to 1.
    for (const Case c : {Case{0, 1}, Case{1, 1}, Case{5, 4}}) {
        save->SetInt("Level", c.from);
        // Gives the level change a counter to clear, and adds one report per round: three rounds
        // on top of the three reports above make the six checked below.
        save->SetMeltMini(1);
        save->GoToPrevLevel();
        EXPECT_EQ(save->GetLevel(), c.expected) << c.from;
        EXPECT_EQ(save->GetDigMini() + save->GetSieveMini() + save->GetMeltMini(), 0) << c.from;
    }
    save->GoToNextLevel();
    EXPECT_EQ(save->GetLevel(), 5);
    EXPECT_EQ(reporter->heard.size(), 6u) << "resets are not reported";

    // The reporter goes while it is still installed, so the next count must notice that and skip
    // the report.
    tw->Destroy(reporter);
    save->SetDigMini(1);
    EXPECT_EQ(save->GetDigMini(), 1) << "with no reporter left the run is still counted";
}

TEST_F(SaveFixture, PlayerLevelAndLevelNumberCount) {
    SaveManager* save = AddSave();
    int levelUps = 0;
    save->OnLevelUp.Add([&] { ++levelUps; });
    // Takes no value: each call raises the level by one from the default of 1 and fires OnLevelUp.
    // The debug setter below writes a level directly and fires nothing.
    save->SetPlayerLevel();
    save->SetPlayerLevel();
    EXPECT_EQ(save->GetPlayerLevel(), 3);
    EXPECT_EQ(levelUps, 2);
    save->SetPlayerDebugLevel(10);
    EXPECT_EQ(save->GetPlayerLevel(), 10);
    EXPECT_EQ(levelUps, 2);
    save->SetLevelNumber();
    EXPECT_EQ(save->GetLevelNumber(), 1);
}

TEST(SaveManager, GetLevelParsePadsToFourDigits) {
    // The padding applies to the digits alone, so a minus sign comes on top of the four, and
    // longer numbers are kept whole.
    const std::pair<int, const char*> cases[] = {
        {0, "Level_0000"}, {3, "Level_0003"}, {7, "Level_0007"}, {12345, "Level_12345"}, {-3, "Level_-0003"}};
    for (const auto& [level, expected] : cases)
        EXPECT_EQ(SaveManager::GetLevelParse(level), expected);
}

TEST_F(SaveFixture, TheCohortIsAFixedFunctionOfTheStoredSeed) {
    SaveManager* save = AddSave();
    store.SetInt("Seed", 37);
    save->SetPlayerCohorte();
    const int cohort = save->GetPlayerCohorte();
    // Choosing the cohort reseeds the shared generator from the stored seed, so the draw that
    // follows is fixed as well and can be compared in the loop.
    const float next = Random::Value();
    EXPECT_TRUE(cohort == 1 || cohort == 2);
    for (int i = 0; i < 3; ++i) {
        // Puts the generator in a different state each round, to show that the cohort does not
        // depend on what was drawn before.
        Random::InitState(1000 + i);
        save->SetPlayerCohorte();
        EXPECT_EQ(store.GetInt("Seed"), 37);
        EXPECT_EQ(save->GetPlayerCohorte(), cohort);
        EXPECT_EQ(Random::Value(), next) << "later draws follow from that seed";
    }

    // With no seed stored, a new one between 1 and 100 is drawn and kept for later launches.
    store.DeleteKey("Seed");
    save->SetPlayerCohorte();
    const int drawn = store.GetInt("Seed");
    EXPECT_GE(drawn, 1);
    EXPECT_LE(drawn, 100);
}

// A damaged save's negative amounts read as none wherever they are shown, paid or compared; the
// stored value itself is left as it was until something writes the amount.
TEST_F(SaveFixture, NegativeStoredAmountsReadAsNone) {
    // The current version, since any other would clear the damaged amounts before they could be
    // read.
    store.SetString("v", "1.0");
    const std::pair<CurrencyType, const char*> amounts[] = {{CurrencyType::NUGGET, "PlayerNuggets"},
                                                            {CurrencyType::GOLD, "PlayerGolds"},
                                                            {CurrencyType::MONEY, "PlayerMoney"},
                                                            {CurrencyType::JEWELRY, "PlayerJewelry"},
                                                            {CurrencyType::DIRT, "PlayerPan"}};
    for (const auto& [type, key] : amounts)
        store.SetInt(key, std::numeric_limits<int>::min());
    SaveManager* save = AddSave();
    for (const auto& [type, key] : amounts) {
        SCOPED_TRACE(key);
        EXPECT_EQ(save->GetPlayerCurrency(type), 0);
        EXPECT_EQ(save->GetAmount(key, 0), 0);
        // Adding straight to the stored minimum would leave a huge negative amount; the sum has to
        // start from the 0 that is shown.
        save->AddPlayerCurrency(type, 3);
        EXPECT_EQ(store.GetInt(key), 3) << "an amount added to a damaged one starts from none";
    }
    EXPECT_EQ(save->GetPlayerNuggets(), 3);
    EXPECT_EQ(save->GetPlayerPan(), 3);
}

// What a launch still owed (a kill between a payment and its pieces' pickup) is the player's at the
// next launch, before anything reads the store; a damaged negative debt gives nothing.
TEST_F(SaveFixture, ALaunchGivesBackWhatTheLastOneStillOwed) {
    // Without the current version the launch would wipe the amounts and the debts before paying
    // anything back.
    store.SetString("v", "1.0");
    store.SetInt("PlayerNuggets", 2);
    store.SetInt("OwedPlayerNuggets", 10);
    store.SetInt("OwedPlayerGolds", 3);
    store.SetInt("OwedPlayerPan", -4);
    // One below the limit, so the 50 owed would overflow if simply added.
    store.SetInt("PlayerMoney", std::numeric_limits<int>::max() - 1);
    store.SetInt("OwedPlayerMoney", 50);
    // The debts are settled in here: 2 nuggets and 10 owed make 12, and 3 golds are added to a
    // missing amount. The owed keys are then removed, even the negative one, so that the next
    // launch cannot pay them again.
    AddSave();
    EXPECT_EQ(store.GetInt("PlayerNuggets"), 12);
    EXPECT_EQ(store.GetInt("PlayerGolds"), 3);
    EXPECT_EQ(store.GetInt("PlayerPan", 0), 0);
    EXPECT_EQ(store.GetInt("PlayerMoney"), std::numeric_limits<int>::max()) << "held at the top";
    for (const char* key : {"OwedPlayerNuggets", "OwedPlayerGolds", "OwedPlayerPan", "OwedPlayerMoney"})
        EXPECT_FALSE(store.HasKey(key)) << key;
}

TEST_F(SaveFixture, TheLedgerReturnsNoMoreThanItOwes) {
    SaveManager* save = AddSave();
    save->Owe(CurrencyType::GOLD, 2);
    save->Owe(CurrencyType::GOLD, -5); // nothing
    EXPECT_EQ(save->GetOwed(CurrencyType::GOLD), 2);
    // Asks for 5 where 2 are owed: the player is credited with 2, and the key goes once the debt
    // is zero.
    save->ReturnOwed(CurrencyType::GOLD, 5);
    EXPECT_EQ(save->GetPlayerCurrency(CurrencyType::GOLD), 2);
    EXPECT_FALSE(store.HasKey("OwedPlayerGolds"));
    save->Owe(CurrencyType::GOLD, std::numeric_limits<int>::max());
    // One more on a full debt stays at the limit instead of wrapping to a negative one.
    save->Owe(CurrencyType::GOLD, 1);
    EXPECT_EQ(save->GetOwed(CurrencyType::GOLD), std::numeric_limits<int>::max());
    // Strikes the debt off without paying it, as opposed to ReturnOwed, so the 2 golds from before
    // remain.
    save->ReleaseOwed(CurrencyType::GOLD, std::numeric_limits<int>::max());
    EXPECT_EQ(save->GetPlayerCurrency(CurrencyType::GOLD), 2) << "a release credits nothing";
}

// Every counter the game adds one to stays at the int limit rather than wrapping round.
TEST_F(SaveFixture, CountersAtTheIntLimitSaturate) {
    constexpr int top = std::numeric_limits<int>::max();
    SaveManager* save = AddSave();
    // Pairs a stored key with the call that adds one to it, so a new counter needs just one more
    // row.
    struct Case {
        const char* key;
        std::function<void()> count;
    };
    const Case cases[] = {
        {"Level", [&] { save->GoToNextLevel(); }},
        {"PlayerLevel", [&] { save->SetPlayerLevel(); }},
        {"LevelNumber", [&] { save->SetLevelNumber(); }},
        {"LevelTries", [&] { save->AddLevelTry(); }},
        {"GameCount", [&] { save->CountNewGame(); }},
        {"DigMini", [&] { save->SetDigMini(1); }},
        {"SieveMini", [&] { save->SetSieveMini(1); }},
        {"MeltMini", [&] { save->SetMeltMini(1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Set again for every row, so the earlier calls, some of which reset other counters, do
        // not matter.
        store.SetInt(c.key, top);
        c.count();
        EXPECT_EQ(store.GetInt(c.key), top);
    }
    // Subtracting one from the lowest int would overflow, so the floor of 1 has to be applied
    // without that step.
    store.SetInt("Level", std::numeric_limits<int>::min());
    save->GoToPrevLevel();
    EXPECT_EQ(store.GetInt("Level"), 1) << "a level below the bottom goes back to 1, not round to the top";
}
