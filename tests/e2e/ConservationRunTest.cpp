// What the store holds is the truth, also across a kill. Each case plays a script through the runner
// and kills the process (SIGKILL, no quit path) at a frame of a table, then relaunches on the same
// data folder. After the relaunch the store's value (what is held, plus what was paid into prices)
// must never be below that of an earlier frame of the same script, nor above what the producers of
// the script made. The value weighs each resource by the rate the script's own converters use, so
// a conversion is neither a gain nor a loss.
#include "tests/support/RunPlacer.h"
#include "tests/support/SceneJson.h"
#include "tests/support/TempAssets.h"
#include "tests/support/WalkTo.h"

#include "game/goldchain/SieveMiniGame.h"

#include "platform/prefs/PreferenceStore.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace Engine;
using namespace Engine::Testing;
using Json = nlohmann::json;

namespace {

const std::filesystem::path kSource(PLACER_SOURCE_DIR);

Json ReadJson(const std::filesystem::path& path) {
    return Json::parse(ReadFile(path), nullptr, true, /*ignore_comments=*/true);
}

// The amount one piece of a template credits.
int PieceValue(const std::string& templateName) {
    const Json t = ReadJson(kSource / "assets/templates" / (templateName + ".json"));
    const std::string text = t.dump();
    const auto at = text.find("\"_value\":");
    return at == std::string::npos ? 1 : std::stoi(text.substr(at + 9));
}

struct Scenario {
    std::string name;
    std::string script;
    std::vector<std::string> prefs;
    std::map<std::string, long long> weight; // store key -> value of one unit
    // The value paid into the stations' prices, from what they store.
    std::function<long long(const PreferenceStore&, std::string& detail)> paid;
    // Checks on the uninterrupted run's store: the script reached what its kills aim at.
    std::function<void(const PreferenceStore&)> reached;
};

long long ValueOf(const Scenario& s, const std::filesystem::path& data, std::string& detail) {
    PreferenceStore store(data / "prefs.sqlite");
    long long value = 0;
    for (const auto& [key, w] : s.weight) {
        const int held = store.GetInt(key, 0);
        value += w * held;
        detail += key + "=" + std::to_string(held) + " ";
    }
    if (s.paid) value += s.paid(store, detail);
    for (const auto& [key, v] : store.All())
        if (key.rfind("Owed", 0) == 0) detail += "(still owed: " + key + ") ";
    return value;
}

struct Outcome {
    long long value = 0;
    std::string detail;
};

// Plays `s` from a fresh install until the kill at `frame` (0: an uninterrupted run of `seconds`),
// then relaunches for a few frames on the same data folder and weighs the store.
Outcome KillAndRelaunch(const Scenario& s, long long frame, double seconds) {
    TempAssets dir;
    const auto data = dir.Root() / "data";
    const auto input = dir.Write("script.txt", s.script);
    std::vector<std::string> args{"--headless", "--data-dir", data.string(), "--input", input.string()};
    if (frame > 0) {
        args.insert(args.end(), {"--kill-at-frame", std::to_string(frame), "--seconds", "60"});
    } else {
        args.insert(args.end(), {"--seconds", std::to_string(seconds)});
    }
    for (const std::string& p : s.prefs)
        args.insert(args.end(), {"--pref", p});
    const PlacerRun killed = RunPlacer(args);
    Outcome out;
    if (frame > 0) {
        EXPECT_EQ(killed.exitCode, 128 + 9) << "killed at frame " << frame << "\n" << killed.output;
    } else {
        EXPECT_EQ(killed.exitCode, 0) << killed.output;
    }
    const PlacerRun again = RunPlacer({"--headless", "--frames", "5", "--data-dir", data.string()});
    EXPECT_EQ(again.exitCode, 0) << again.output;
    out.value = ValueOf(s, data, out.detail);
    EXPECT_EQ(out.detail.find("still owed"), std::string::npos)
        << "a relaunch gives back everything owed: " << out.detail;
    EXPECT_EQ(PreferenceStore(data / "prefs.sqlite").GetInt("Level", -1), 0)
        << "the cases stay in location 0: " << out.detail;
    if (frame == 0 && s.reached) s.reached(PreferenceStore(data / "prefs.sqlite"));
    return out;
}

struct Kill {
    long long frame;
    bool afterProduction; // the script's producers have paid out by then
};

// Every kill keeps at least the value of every earlier kill, and at least what the producers made
// once they have made it; none holds more than the uninterrupted run.
// `start` is the value of the preset store; with `producers` false the script makes nothing, and every
// outcome must be exactly `start`.
void CheckConservation(const Scenario& s, const std::vector<Kill>& kills, double seconds, long long start,
                       bool producers) {
    const Outcome whole = KillAndRelaunch(s, 0, seconds);
    if (producers) {
        ASSERT_GT(whole.value, start) << whole.detail;
    } else {
        ASSERT_EQ(whole.value, start) << whole.detail;
    }
    long long before = start;
    for (const Kill& k : kills) {
        SCOPED_TRACE(s.name + ", killed at frame " + std::to_string(k.frame));
        const Outcome o = KillAndRelaunch(s, k.frame, seconds);
        EXPECT_GE(o.value, before) << "value went down: " << o.detail;
        EXPECT_LE(o.value, whole.value) << "value was made from nothing: " << o.detail;
        if (k.afterProduction) {
            EXPECT_EQ(o.value, whole.value) << o.detail;
        }
        before = std::max(before, o.value);
    }
}

Json Location0() {
    return ReadJson(kSource / "assets/scenes/Location0.json");
}

// What a unit of gold weighs in nuggets at location 0's melting station: the nuggets a melt takes
// over the value of the bars it makes.
void GoldWeight(int& weight) {
    const Json location = Location0();
    const Json* melt = FieldsOf(location, "MeltingStation", "MelteMiniGame");
    ASSERT_TRUE(melt);
    const int required = (*melt)["_nuggetRequired"];
    const int bars = (*melt)["_goldBarCreate"];
    const int barValue = PieceValue((*melt)["_goldTemplate"]["template"]);
    ASSERT_EQ(required % (bars * barValue), 0) << "a bar's weight in nuggets must be whole";
    weight = required / (bars * barValue);
}

} // namespace

// The gold chain from a fresh install: river, sieve, collect, melt, collect. Killed while sieving,
// with the sieve washed and its nuggets not collected, with them in the air, while melting, with the
// melt done and its bar not yet made, with the bar in the air, and after it was taken.
TEST(ConservationRun, TheGoldChainLosesNothingToAKillAtAnyFrame) {
    int gold = 0;
    ASSERT_NO_FATAL_FAILURE(GoldWeight(gold));

    Scenario s;
    s.name = "gold chain";
    s.script = ReadFile(kSource / "tests/e2e/scripts/GoldChain.txt");
    s.weight = {{"PlayerNuggets", 1}, {"PlayerGolds", gold}, {"PlayerPan", 0}};
    // At 60 frames a second: the sieving run (9 s), washed (11.7 s), its nuggets thrown at 12 s and in
    // the air (12.3 s), the melt stirred (17 s), molten (19.7 s), the bar thrown at 20 s and in the air
    // a frame later (the player, close by, takes it within a few frames), and taken (23.5 s).
    CheckConservation(s,
                      {{540, false},
                       {700, false},
                       {740, true},
                       {1020, true},
                       {1180, true},
                       {1201, true},
                       {1410, true}},
                      24, 0, true);
}

// The same pass with a pan in the store: the sieving run starts with the pan instead of the river's
// load, and the river fills no plate while the player carries it. Killed with the pan in the sieve,
// washed, with its nuggets in the air, while melting, molten, with the bar in the air and after it was
// taken. The pan is worth what a run with it pays, so nothing here makes value.
TEST(ConservationRun, AStoredPansRunLosesNothingToAKillAtAnyFrame) {
    int gold = 0;
    ASSERT_NO_FATAL_FAILURE(GoldWeight(gold));

    Scenario s;
    s.name = "gold chain with a stored pan";
    s.script = ReadFile(kSource / "tests/e2e/scripts/GoldChain.txt");
    s.prefs = {"PlayerPan=int:1"};
    s.weight = {{"PlayerNuggets", 1},
                {"PlayerGolds", gold},
                {"PlayerPan", SieveMiniGame::kPanReward}};
    CheckConservation(s,
                      {{540, true},
                       {700, true},
                       {740, true},
                       {1020, true},
                       {1180, true},
                       {1201, true},
                       {1410, true}},
                      24, SieveMiniGame::kPanReward, false);
}

// Paying stations from a preset store: the unlock spot, two tiers of the technology table and the
// stage coach (its own spot preset as bought), each killed mid-payment or with a paid piece in the
// air; the second tier and the coach stay part paid. The walk aims at the stations wherever the
// location file puts them. Nothing produces here, so the value never changes.
TEST(ConservationRun, PaymentsIntoPricesLoseNothingToAKill) {
    const Json location = Location0();
    const Json* spot = FieldsOf(location, "UnlockAutomat", "UnlockScript");
    const Json* table = FieldsOf(location, "TechTable", "TechnologyTable");
    const Json* coach = FieldsOf(location, "StageCoach", "StageCoachStation");
    ASSERT_TRUE(spot && table && coach);
    ASSERT_EQ((*spot)["_unlockData"]["_currencyType"], "MONEY");
    ASSERT_EQ((*table)["_levelData"][0]["_currencyType"], "GOLD");
    ASSERT_EQ((*coach)["_stageCoachData"]["_currencyType"], "MONEY");

    Scenario s;
    s.name = "stations";
    s.script = "1.0 click MainMenu/Body/Play\n" + WalkTo("Stations/UnlockAutomat", 1.5, 3.5) +
               WalkTo("Stations/TechTable", 6.5, 3.0) + WalkTo("Stations/StageCoach", 11.0, 2.0);
    // The spot takes its price, the first tier its bars, the next tier on sale part of the money, and
    // the coach the rest: too little to pay it in full, so the location goes on.
    const int money = 150, gold = 20;
    s.prefs = {"PlayerMoney=int:" + std::to_string(money), "PlayerGolds=int:" + std::to_string(gold),
               "UnlockCoach=int:1"};
    s.weight = {{"PlayerMoney", 1}, {"PlayerGolds", 1000}};
    const int spotPrice = (*spot)["_unlockData"]["_unlockPrice"];
    const int coachPrice = (*coach)["_stageCoachData"]["_unlockPrice"];
    const Json tiers = (*table)["_levelData"];
    s.paid = [=](const PreferenceStore& store, std::string& detail) {
        const auto paidTowards = [&](const char* key, int full) {
            detail += std::string(key) + "=" + std::to_string(store.GetInt(key, full)) + " ";
            return store.HasKey(key) ? full - store.GetInt(key, full) : 0;
        };
        long long paid = paidTowards("UnlockAutomat_price", spotPrice) +
                         paidTowards("StageCoach_price", coachPrice);
        // The tiers bought, each at its full price, and the one on sale as far as it was paid.
        const int bought = store.GetInt("PlayerLevel", 1) - 1;
        detail += "PlayerLevel=" + std::to_string(bought + 1) + " ";
        for (int i = 0; i <= bought && i < static_cast<int>(tiers.size()); ++i) {
            const Json& tier = tiers[static_cast<std::size_t>(i)];
            const long long w = tier["_currencyType"] == "GOLD" ? 1000 : tier["_currencyType"] == "MONEY" ? 1 : 0;
            const int full = tier["_unlockPrice"];
            paid += w * (i < bought ? full : paidTowards("TechTable_price", full));
        }
        return paid;
    };
    s.reached = [=](const PreferenceStore& store) {
        EXPECT_EQ(store.GetInt("UnlockAutomat", 0), 1) << "the spot was bought";
        EXPECT_EQ(store.GetInt("PlayerLevel", 1), 2) << "the first tier was bought";
        const int second = tiers[1]["_unlockPrice"];
        EXPECT_LT(store.GetInt("TechTable_price", second), second) << "the second tier was part paid";
        const int coachLeft = store.GetInt("StageCoach_price", coachPrice);
        EXPECT_LT(coachLeft, coachPrice) << "the coach was paid into";
        EXPECT_GT(coachLeft, 0) << "the coach stays part paid";
    };
    // Paying the spot (3.4 s), the spot paid with its last piece in the air (4.5 s), paying the first
    // tier (8.4 s), the tier paid with its last piece in the air (8.9 s), paying the second tier
    // (10.4 s), paying the coach (12.9 s), and the coach part paid (13.7 s).
    CheckConservation(
        s, {{205, true}, {270, true}, {505, true}, {535, true}, {625, true}, {775, true}, {820, true}}, 14,
        money + 1000LL * gold, false);
}

// The automated station, unlocked by a preset: the player queues orders of nuggets and walks off;
// the worker makes gold pieces that lie around it. Killed with orders queued, with a piece in the
// air, and with pieces lying uncollected: the orders' nuggets and the pieces all come back.
TEST(ConservationRun, TheAutomatedStationsOrdersAndPiecesLoseNothingToAKill) {
    const Json location = Location0();
    const Json* automat = FieldsOf(location, "AutoMelter", "AutomatizationMiniGame");
    ASSERT_TRUE(automat);
    ASSERT_EQ((*automat)["_ressourceToConvert"], "NUGGET");
    const int price = (*automat)["_valueRequired"];
    const int pieces = (*automat)["_nbRessourceToPlayer"];
    const int pieceValue = PieceValue((*automat)["_newRessourceTemplate"]["template"]);
    ASSERT_EQ(price % (pieces * pieceValue), 0) << "a gold piece's weight in nuggets must be whole";

    Scenario s;
    s.name = "automated station";
    s.script = "1.0 click MainMenu/Body/Play\n"
               "1.5 key w down\n2.17 key w up\n" // onto the station at z 4
               "6.0 key s down\n6.67 key s up\n"; // back to the start, leaving the queue
    const int nuggets = 30;
    s.prefs = {"PlayerNuggets=int:" + std::to_string(nuggets), "UnlockAutomat=int:1"};
    s.weight = {{"PlayerNuggets", 1}, {"PlayerGolds", price / (pieces * pieceValue)}};
    // Orders queued (4 s), the first piece in the air (the worker's period after the first order),
    // orders queued with pieces lying (9 s), and the queue worked off (20 s).
    CheckConservation(s, {{240, true}, {400, true}, {540, true}, {1200, true}}, 20, nuggets, false);
}
