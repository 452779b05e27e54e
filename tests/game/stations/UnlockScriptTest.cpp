/*
 * Walks a player onto an unlock spot and follows its price through payment, opening, level locks,
 * the test cohort and a new location. Two stored values carry the state between launches:
 * ShopSpot_price, what is still owed, and ShopSpot, whether the spot was opened. The price reaches
 * 0 when the last payment is taken, but the spot opens only when the last piece lands. Several
 * tests stop in that gap, or seed the store with it, to check that a paid spot is neither lost nor
 * charged twice. Raising OnCreateLevel stands for the end of a location.
 */
#include "tests/game/stations/StationRig.h"
#include "tests/support/CapturedLog.h"

#include "game/stations/UnlockScript.h"

#include "platform/ui/Text.h"

#include <gtest/gtest.h>

using namespace StationTesting;
using Engine::Testing::CapturedLog;

namespace {

// Keeps pointers to the shown and hidden objects, since most of the spot's state is read from
// which of them are active.
struct SpotRig : StationRig {
    UnlockScript* spot = nullptr;
    SceneObject* ground = nullptr;
    SceneObject* priceShown = nullptr;
    SceneObject* levelShown = nullptr;
    SceneObject* shop = nullptr;
    Text* price = nullptr;
    Text* level = nullptr;

    SpotRig(int fullPrice, int perTick, int levelRequired = 0, bool cohortFlag = false) {
        World::CreationBatch batch(w.world());
        SceneObject* o = Station("Spot", {0, 0, 3});
        ground = w.Create("Ground", o);
        // The price and level displays both hang under the ground, so hiding the ground of an
        // opened spot hides them too.
        priceShown = w.Create("PriceShown", ground);
        price = w.Create("Price", priceShown)->AddComponent<Text>();
        levelShown = w.Create("LevelShown", ground);
        level = w.Create("Level", levelShown)->AddComponent<Text>();
        shop = w.Create("Shop");
        // Past the far edge of the spot: its trigger is 2 deep around z = 3 and so covers z from 2
        // to 4.
        shop->GetTransform().SetPosition({0, 0, 6});
        spot = o->AddComponent<UnlockScript>();
        spot->_name = "ShopSpot";
        spot->_unlockData._currencyType = CurrencyType::GOLD;
        spot->_unlockData._unlockPrice = fullPrice;
        spot->_unlockData._levelRequired = levelRequired;
        spot->_unlockData._template = &coin;
        spot->_basePriceByStack = perTick;
        spot->_ChangeLevelWithCohorte = cohortFlag;
        spot->_groundDisplay = ground;
        spot->_priceDisplay = priceShown;
        spot->_levelDisplay = levelShown;
        spot->_currentPriceText = price;
        spot->_currentLevelText = level;
        spot->_objToUnlock = shop;
    }
    bool Inside() const { return spot->_playerEnter; }
    int StoredPrice() { return save->GetInt("ShopSpot_price", -1); }
    bool Paid() { return save->GetBool("ShopSpot", false); }
};

} // namespace

TEST(UnlockSpot, PaysTickByTickWithoutTakingMoreThanThePriceAndOpensOnTheLastLanding) {
    SpotRig rig(25, 10);
    rig.Give(CurrencyType::GOLD, 100);
    rig.Play();
    EXPECT_EQ(rig.price->GetText(), "25");
    EXPECT_TRUE(rig.ground->ActiveSelf());
    EXPECT_FALSE(rig.shop->ActiveSelf());
    std::vector<int> stored;
    const double entered = rig.WalkIn([&] { return rig.Inside(); }, 0);
    while (rig.Now() < entered + 1.5) {
        rig.w.Step();
        // Stored prices are noted only when they change, so the list holds the steps of the
        // payment and not one entry a frame. The leading 25 shows that the full price was already
        // stored before the first tick.
        if (stored.empty() || stored.back() != rig.StoredPrice()) stored.push_back(rig.StoredPrice());
    }
    EXPECT_EQ(stored, (std::vector<int>{25, 15, 5, 0})) << "10, 10 and the 5 left";
    EXPECT_EQ(rig.Stored(CurrencyType::GOLD), 75) << "the player keeps what the price did not need";
    EXPECT_TRUE(rig.spot->_unlock);
    EXPECT_TRUE(rig.Paid());
    EXPECT_FALSE(rig.ground->ActiveSelf());
    EXPECT_TRUE(rig.shop->ActiveSelf());
    EXPECT_EQ(rig.price->GetText(), "0");
    EXPECT_EQ(rig.CountOf("customevent_level_finish ShopSpot", "build/purchase_zone_id"), 1);
    EXPECT_EQ(rig.save->GetPlayerLevel(), 1) << "only the test cohort levels up on spots";
    // Three medium pulses match the three payments of 10, 10 and 5, and the single heavy one
    // matches the opening.
    EXPECT_EQ(rig.Pulses(HapticType::MediumImpact), 3);
    EXPECT_EQ(rig.Pulses(HapticType::HeavyImpact), 1);
    rig.w.Advance(2);
    EXPECT_EQ(rig.Stored(CurrencyType::GOLD), 75) << "a paid spot ignores the player";
}

TEST(UnlockSpot, APartPaymentResumesFromTheStoredPriceAlsoAfterARelaunch) {
    {
        SpotRig rig(25, 10);
        // 12 gold against ticks of 10: the first takes 10, the second only the 2 left, and 25 - 12
        // = 13 stays owed.
        rig.Give(CurrencyType::GOLD, 12);
        rig.Play();
        const double entered = rig.WalkIn([&] { return rig.Inside(); }, 0);
        rig.w.Advance(entered + 1.5 - rig.Now());
        EXPECT_EQ(rig.StoredPrice(), 13) << "10, then the 2 the player had";
        EXPECT_EQ(rig.price->GetText(), "13");
        EXPECT_EQ(rig.Stored(CurrencyType::GOLD), 0);
        rig.Give(CurrencyType::GOLD, 20);
        rig.w.Advance(1);
        EXPECT_EQ(rig.Stored(CurrencyType::GOLD), 20) << "the routine ended: leave and come back";
        rig.WalkOut([&] { return rig.Inside(); });
        const double again = rig.WalkIn([&] { return rig.Inside(); }, 0);
        rig.w.Advance(again + 1.5 - rig.Now());
        // The 13 still owed goes as 10 and then 3, so 7 of the 20 gold remain.
        EXPECT_EQ(rig.Stored(CurrencyType::GOLD), 7);
        EXPECT_TRUE(rig.spot->_unlock);
    }
    // The next launch: the store holds what an earlier one left.
    SpotRig rig(25, 10);
    rig.save->SetInt("ShopSpot_price", 13);
    rig.Play();
    EXPECT_EQ(rig.price->GetText(), "13");
    EXPECT_FALSE(rig.spot->_unlock);
}

TEST(UnlockSpot, APricePaidBeforeTheGameClosedOpensTheSpotAtTheNextLaunch) {
    // The last piece was in the air when the game closed: price stored at 0, spot not opened.
    SpotRig rig(25, 10);
    rig.save->SetInt("ShopSpot_price", 0);
    rig.Play();
    // Opened by Play() alone: no frame is stepped and no player comes near.
    EXPECT_TRUE(rig.spot->_unlock);
    EXPECT_TRUE(rig.Paid());
    EXPECT_TRUE(rig.shop->ActiveSelf());
    EXPECT_EQ(rig.CountOf("customevent_level_finish ShopSpot", "build/purchase_zone_id"), 1);
}

TEST(UnlockSpot, ALevelLockShutsTheSpotUntilAnyLevelUp) {
    SpotRig rig(5, 1, 3);
    rig.Give(CurrencyType::GOLD, 10);
    rig.save->SetPlayerDebugLevel(2);
    rig.Play();
    EXPECT_FALSE(rig.priceShown->ActiveSelf());
    EXPECT_TRUE(rig.levelShown->ActiveSelf());
    EXPECT_EQ(rig.level->GetText(), "LEVEL 3");
    // Inside() stays false on a locked spot, so the walk is steered by position instead. Stopping
    // just past z = 2.5 leaves the player between the trigger's edges at 2 and 4.
    rig.Walk(
        {0, 100}, [&] { return rig.Where().z > 2.5f; }, 0);
    ASSERT_LT(rig.Where().z, 3.5f) << "on the spot";
    rig.w.Advance(1);
    EXPECT_FALSE(rig.Inside());
    EXPECT_EQ(rig.Stored(CurrencyType::GOLD), 10) << "a locked spot takes nothing";

    rig.save->SetPlayerLevel(); // level 3, as a technology tier would
    EXPECT_TRUE(rig.priceShown->ActiveSelf());
    EXPECT_FALSE(rig.levelShown->ActiveSelf());
    // No finger is put down after the level-up: the player must be noticed where they stand,
    // without a fresh entry into the trigger.
    rig.w.Advance(0.5);
    EXPECT_TRUE(rig.Inside()) << "the player standing on it is charged at once";
    rig.w.Advance(1.5);
    EXPECT_TRUE(rig.spot->_unlock);
    EXPECT_EQ(rig.Stored(CurrencyType::GOLD), 5);
}

TEST(UnlockSpot, TheTestCohortDropsFlaggedLevelsAndLevelsUpOnEverySpot) {
    SpotRig rig(2, 1, 3, /*cohortFlag=*/true);
    // Set before Play(), as the label is checked straight after it. With the flag on the spot, the
    // required level falls from 3 to 0 and the level 1 player may pay.
    CustomEventManager::Remote()._useCohorte = true;
    rig.Give(CurrencyType::GOLD, 5);
    rig.Play();
    EXPECT_EQ(rig.level->GetText(), "LEVEL 0");
    EXPECT_TRUE(rig.priceShown->ActiveSelf());
    const double entered = rig.WalkIn([&] { return rig.Inside(); }, 0);
    rig.w.Advance(entered + 1.2 - rig.Now());
    EXPECT_TRUE(rig.spot->_unlock);
    EXPECT_EQ(rig.save->GetPlayerLevel(), 2);
    CustomEventManager::Remote()._useCohorte = false;
    CustomEventManager::Remote().updateRemote.Raise();
    EXPECT_EQ(rig.spot->_unlockData._levelRequired, 0) << "the record keeps the drop for the run";
}

// In the test cohort a paid spot gives a level, which outlives the location: a location that ends
// while the last piece is in the air opens the spot first, then puts it back.
TEST(UnlockSpot, ASpotPaidWithAPieceInTheAirWhenTheLevelEndsStillGivesItsLevel) {
    SpotRig rig(2, 1);
    CustomEventManager::Remote()._useCohorte = true;
    rig.Give(CurrencyType::GOLD, 5);
    rig.Play();
    const double entered = rig.WalkIn([&] { return rig.Inside(); }, 0);
    // Both ticks of 1 are taken by now, so the price is stored at 0 while at least one piece is
    // still flying and the spot is shut.
    rig.w.Advance(entered + 0.25 - rig.Now());
    ASSERT_EQ(rig.StoredPrice(), 0);
    ASSERT_GE(rig.spot->InFlight(), 1);
    ASSERT_FALSE(rig.spot->_unlock);
    rig.game->OnCreateLevel.Raise();
    EXPECT_EQ(rig.save->GetPlayerLevel(), 2);
    EXPECT_EQ(rig.CountOf("customevent_level_finish ShopSpot", "build/purchase_zone_id"), 1);
    EXPECT_EQ(rig.StoredPrice(), 2);
    // The purchase is handed out as a level, but the spot itself starts the new location unpaid
    // and shut.
    EXPECT_FALSE(rig.Paid());
    rig.w.Advance(1);
    EXPECT_EQ(rig.save->GetPlayerLevel(), 2) << "the late landing finds a full price";
    // 5 - 2 = 3: a price paid in full is not refunded, even though its last piece never opened the
    // spot by landing.
    EXPECT_EQ(rig.Stored(CurrencyType::GOLD), 3);
}

TEST(UnlockSpot, ANewLevelPutsTheSpotBackAndAGoneSpotTakesItsPiecesInFlight) {
    SpotRig rig(25, 10);
    rig.Give(CurrencyType::GOLD, 100);
    rig.Play();
    const double entered = rig.WalkIn([&] { return rig.Inside(); }, 0);
    rig.w.Advance(entered + 1.5 - rig.Now());
    ASSERT_TRUE(rig.spot->_unlock);
    rig.game->OnCreateLevel.Raise();
    EXPECT_EQ(rig.StoredPrice(), 25);
    EXPECT_FALSE(rig.Paid());
    EXPECT_FALSE(rig.spot->_unlock);
    EXPECT_TRUE(rig.ground->ActiveSelf());
    EXPECT_FALSE(rig.shop->ActiveSelf());
    EXPECT_EQ(rig.price->GetText(), "25");

    // The player is still standing on the spot from the first payment. Walking out and in again
    // gives the next payment a clear entry time to measure from.
    rig.WalkOut([&] { return rig.Inside(); });
    const double again = rig.WalkIn([&] { return rig.Inside(); }, 0);
    rig.w.Advance(again + 0.25 - rig.Now());
    ASSERT_GE(rig.spot->InFlight(), 1);
    // Counts the flying pieces from the player's side, where they are parented. Comparing this
    // with InFlight() first makes the later 0 mean something: it would also be 0 if the pieces
    // were looked for in the wrong place.
    auto coins = [&] {
        int n = 0;
        for (const auto& child : rig.player->Owner().Children())
            n += child->Name() == "Coin" && !child->IsDestroyed();
        return n;
    };
    ASSERT_EQ(coins(), rig.spot->InFlight()) << "the pieces fly under the player";
    // Read after the payments already taken, so the last check shows that destroying the spot
    // neither charges nor refunds.
    const int gold = rig.Stored(CurrencyType::GOLD);
    rig.w->Destroy(&rig.spot->Owner());
    rig.w.Advance(1);
    EXPECT_EQ(rig.Stored(CurrencyType::GOLD), gold);
    EXPECT_EQ(coins(), 0) << "the pieces in the air went with the spot";
}

TEST(UnlockSpot, BadPricesAreRefusedInData) {
    struct Case {
        int price, perTick;
        const char* error;
    };
    const Case cases[] = {
        {25, -10, "Spot: UnlockScript._basePriceByStack: must be 0 or more, not -10; the station takes no payment"},
        {0, 10,
         "Spot: UnlockScript._unlockData._unlockPrice: must be 1 or more, not 0; the station takes no payment"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        CapturedLog log;
        SpotRig rig(c.price, c.perTick);
        rig.Give(CurrencyType::GOLD, 50);
        rig.Play();
        // z = 3 is the middle of the spot, so the player stands well inside the trigger and is
        // still not charged.
        rig.Walk({0, 100}, [&] { return rig.Where().z > 3; });
        rig.w.Advance(1);
        EXPECT_EQ(rig.Stored(CurrencyType::GOLD), 50);
        EXPECT_FALSE(rig.spot->_unlock);
        EXPECT_TRUE(log.Has(LogType::Error, c.error));
        // A new level puts paying stations back to their prices; a refused one stores nothing.
        rig.game->OnCreateLevel.Raise();
        rig.w.Advance(1);
        // 777 is a default no spot would store, so getting it back proves that the key was never
        // written. The second key is read with GetInt for the same reason: a bool could not tell a
        // stored false from a missing value.
        EXPECT_EQ(rig.save->GetInt("ShopSpot_price", 777), 777);
        EXPECT_EQ(rig.save->GetInt("ShopSpot", 777), 777);
    }
}

// A new location puts the square back to its full price and gives back what was paid towards it;
// a stored price out of range reads as the nearest end (below 0 is paid, above the full price is
// the full price) and gives nothing back.
TEST(UnlockSpot, ANewLevelGivesBackWhatAHalfPaidSquareTookAndAPriceOutOfRangeIsHeldToIt) {
    struct Case {
        int stored;
        int shown, refund;
    };
    // The refund is the full price less the stored one: 25 - 15 = 10 and 25 - 1 = 24. -5 is held
    // to 0, a paid price, and 40 to 25, an untouched one, so neither gives gold back.
    const Case cases[] = {{15, 15, 10}, {25, 25, 0}, {1, 1, 24}, {-5, 0, 0}, {40, 25, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        SpotRig rig(25, 10);
        rig.save->SetInt("ShopSpot_price", c.stored);
        rig.Play();
        rig.w.Step(2);
        EXPECT_EQ(rig.price->GetText(), std::to_string(c.shown));
        EXPECT_EQ(rig.spot->_unlock, c.shown == 0) << "a paid price opens the spot";
        rig.game->OnCreateLevel.Raise();
        EXPECT_EQ(rig.Stored(CurrencyType::GOLD), c.refund);
        EXPECT_EQ(rig.StoredPrice(), 25);
        rig.game->OnCreateLevel.Raise();
        // The first raise put the price back to 25, so the second finds nothing paid and the gold
        // must not grow.
        EXPECT_EQ(rig.Stored(CurrencyType::GOLD), c.refund) << "given back once";
    }
}
