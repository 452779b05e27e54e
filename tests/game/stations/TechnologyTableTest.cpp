#include "tests/game/stations/StationRig.h"

#include "game/stations/TecTableCohorte.h"
#include "game/stations/TechnologyTable.h"

#include "platform/ui/Text.h"

#include <gtest/gtest.h>

using namespace StationTesting;

namespace {

struct TableRig : StationRig {
    TechnologyTable* table = nullptr;
    SceneObject* payArea = nullptr;
    Text* price = nullptr;

    // Tiers: 3 gold, 2 jewelry, 4 money.
    TableRig() {
        World::CreationBatch batch(w.world());
        SceneObject* o = Station("Table", {0, 0, 3});
        payArea = w.Create("PayArea", o);
        price = w.Create("Price", o)->AddComponent<Text>();
        table = o->AddComponent<TechnologyTable>();
        table->_name = "Tech";
        table->_levelData = {{CurrencyType::GOLD, &coin, 3, nullptr},
                             {CurrencyType::JEWELRY, &coin, 2, nullptr},
                             {CurrencyType::MONEY, &coin, 4, nullptr}};
        table->_price = price;
        table->_trigger = payArea;
    }
    bool Inside() const { return table->_playerEnter; }
    int StoredPrice() { return save->GetInt("Tech_price", -1); }
    // Walks in, stays `seconds`, walks out.
    void Visit(double seconds) {
        const double entered = WalkIn([&] { return Inside(); }, 0);
        w.Advance(entered + seconds - Now());
        // Leaving is judged by position, because the last visit ends with the table's collider
        // disabled. z = 0.5 lies well before the trigger's near face at z = 2.
        Walk(
            {0, -100}, [&] { return Where().z < 0.5f; }, 0);
    }
};

} // namespace

TEST(TechnologyTable, EachTierRaisesTheLevelOnceAndPutsTheNextOnSaleUntilTheTableShuts) {
    TableRig rig;
    rig.Give(CurrencyType::GOLD, 10);
    rig.Play();
    EXPECT_EQ(rig.table->_currentLevel, 0);
    EXPECT_EQ(rig.price->GetText(), "3");
    int levelUps = 0;
    rig.save->OnLevelUp.Add([&] { ++levelUps; });

    rig.Visit(1.2);
    EXPECT_EQ(rig.save->GetPlayerLevel(), 2);
    EXPECT_EQ(levelUps, 1);
    EXPECT_EQ(rig.Stored(CurrencyType::GOLD), 7) << "one unit a tick, three for the tier";
    EXPECT_EQ(rig.table->_currentLevel, 1);
    EXPECT_EQ(rig.price->GetText(), "2");
    EXPECT_EQ(rig.StoredPrice(), 2) << "the next tier goes on sale at its full price";

    rig.Give(CurrencyType::JEWELRY, 10);
    rig.Give(CurrencyType::MONEY, 10);
    rig.Visit(1.2);
    rig.Visit(1.2);
    EXPECT_EQ(rig.save->GetPlayerLevel(), 4);
    EXPECT_EQ(levelUps, 3);
    EXPECT_EQ(rig.Stored(CurrencyType::JEWELRY), 8);
    EXPECT_EQ(rig.Stored(CurrencyType::MONEY), 6);
    EXPECT_FALSE(rig.payArea->ActiveSelf()) << "every tier bought: the table shuts";
    EXPECT_FALSE(rig.table->Owner().GetComponent<BoxCollider>()->Enabled());
    rig.Walk(
        {0, 100}, [&] { return rig.Where().z > 2.5f; }, 0);
    rig.w.Advance(1);
    EXPECT_EQ(rig.Stored(CurrencyType::GOLD), 7);
}

// Standing on the table pays tier after tier: each next tier starts once the half-second guard after
// a purchase is over, and a player who steps off during the guard pays nothing more.
TEST(TechnologyTable, APlayerWhoStaysOnTheTablePaysTheNextTierAfterTheGuard) {
    TableRig rig;
    rig.Give(CurrencyType::GOLD, 10);
    rig.Give(CurrencyType::JEWELRY, 10);
    rig.Give(CurrencyType::MONEY, 10);
    rig.Play();
    const double entered = rig.WalkIn([&] { return rig.Inside(); }, 0);
    while (rig.save->GetPlayerLevel() < 2 && rig.Now() - entered < 5)
        rig.w.Step();
    ASSERT_EQ(rig.save->GetPlayerLevel(), 2);
    const double bought = rig.Now();
    rig.w.Advance(TechnologyTable::kNextLevelGuardSeconds - 0.1);
    EXPECT_EQ(rig.Stored(CurrencyType::JEWELRY), 10) << "nothing is taken during the guard";
    EXPECT_TRUE(rig.Inside());
    rig.w.Advance(bought + 5 - rig.Now());
    EXPECT_EQ(rig.save->GetPlayerLevel(), 4) << "tiers 1 and 2 paid without stepping off";
    EXPECT_EQ(rig.Stored(CurrencyType::JEWELRY), 8);
    EXPECT_EQ(rig.Stored(CurrencyType::MONEY), 6);
    EXPECT_FALSE(rig.Inside()) << "the shut table lets the player go";
    EXPECT_FALSE(rig.payArea->ActiveSelf());
}

TEST(TechnologyTable, APlayerWhoStepsOffDuringTheGuardPaysNoMore) {
    TableRig rig;
    rig.Give(CurrencyType::GOLD, 3);
    rig.Give(CurrencyType::JEWELRY, 10);
    rig.Play();
    const double entered = rig.WalkIn([&] { return rig.Inside(); }, 0);
    while (rig.save->GetPlayerLevel() < 2 && rig.Now() - entered < 5)
        rig.w.Step();
    ASSERT_EQ(rig.save->GetPlayerLevel(), 2);
    rig.WalkOut([&] { return rig.Inside(); });
    rig.w.Advance(2);
    EXPECT_EQ(rig.Stored(CurrencyType::JEWELRY), 10);
    EXPECT_EQ(rig.StoredPrice(), 2);
}

TEST(TechnologyTable, ATierSendsItsEventsInOrderAndTwoPiecesInTheAirLevelUpOnce) {
    TableRig rig;
    rig.game->moneyWaitTimer = 0.05f; // three pieces in the air at once
    rig.Give(CurrencyType::GOLD, 10);
    rig.Play();
    // Drops what Play itself sent, so that the list below holds the events of this purchase alone.
    rig.analytics->ClearEvents();
    const double entered = rig.WalkIn([&] { return rig.Inside(); }, 0);
    // At 0.05 s a tick the 3 units are paid by 0.15 s; 0.17 s is after the last payment but before
    // the last landing.
    rig.w.Advance(entered + 0.17 - rig.Now());
    ASSERT_EQ(rig.StoredPrice(), 0);
    ASSERT_GE(rig.table->InFlight(), 2);
    EXPECT_EQ(rig.save->GetPlayerLevel(), 1) << "the level waits for the last piece";
    rig.w.Advance(1);
    EXPECT_EQ(rig.save->GetPlayerLevel(), 2);
    // The whole list is compared, so an extra event fails too. Lines without a suffix are events
    // that carry no such text field.
    EXPECT_EQ(rig.Events("build/purchase_zone_id"),
              (std::vector<std::string>{"custom_techTier_finish", "custom_techTier_start",
                                        "customevent_level_finish TechTable", "customevent_level_start"}));
}

TEST(TechnologyTable, APartPaymentSurvivesARelaunchAndAPaidTierIsBoughtThen) {
    {
        TableRig rig;
        rig.save->SetInt("Tech_price", 1); // two of three paid before the game closed
        rig.Give(CurrencyType::GOLD, 5);
        rig.Play();
        EXPECT_EQ(rig.price->GetText(), "1");
        rig.Visit(0.8);
        EXPECT_EQ(rig.Stored(CurrencyType::GOLD), 4);
        EXPECT_EQ(rig.save->GetPlayerLevel(), 2);
    }
    {
        // The last piece was in the air when the game closed.
        TableRig rig;
        rig.save->SetInt("Tech_price", 0);
        rig.Play();
        // Bought in Play with no visit and no gold, as the price was already 0.
        EXPECT_EQ(rig.save->GetPlayerLevel(), 2);
        EXPECT_EQ(rig.price->GetText(), "2");
    }
    {
        // A debug jump to level 0 sells tier 0; a level beyond the tiers shuts the table at once.
        TableRig rig;
        rig.save->SetPlayerDebugLevel(0);
        rig.Play();
        EXPECT_EQ(rig.table->_currentLevel, 0);
        EXPECT_EQ(rig.price->GetText(), "3");
    }
    TableRig rig;
    // Level 4 would ask for tier index 3, while the tiers run from 0 to 2.
    rig.save->SetPlayerDebugLevel(4);
    rig.Play();
    EXPECT_FALSE(rig.table->OnSale());
    EXPECT_FALSE(rig.payArea->ActiveSelf());
}

TEST(TechnologyTable, ANewLevelWritesTheFullPriceOfTheTierOnSale) {
    TableRig rig;
    rig.Give(CurrencyType::GOLD, 1);
    rig.Play();
    rig.Visit(0.8);
    // The single unit lowers 3 to 2 and then the gold is out; the tier is not paid, so the event
    // below resets its price rather than buying it.
    ASSERT_EQ(rig.StoredPrice(), 2);
    rig.game->OnCreateLevel.Raise();
    EXPECT_EQ(rig.StoredPrice(), 3);
}

// The location ends while the last pieces of a paid tier are still in the air: their landing never
// comes, so the new level buys the tier (once) instead of selling it again at full price.
TEST(TechnologyTable, ATierPaidWithPiecesInTheAirWhenTheLevelEndsIsBoughtNotLost) {
    TableRig rig;
    rig.Give(CurrencyType::GOLD, 10);
    rig.Play();
    const double entered = rig.WalkIn([&] { return rig.Inside(); }, 0);
    rig.w.Advance(entered + 0.35 - rig.Now());
    ASSERT_EQ(rig.StoredPrice(), 0);
    ASSERT_GE(rig.table->InFlight(), 1);
    ASSERT_EQ(rig.save->GetPlayerLevel(), 1);
    // The saved price is 0, so the event has to buy the tier before it writes a full price; the
    // reverse order would erase the payment.
    rig.game->OnCreateLevel.Raise();
    EXPECT_EQ(rig.save->GetPlayerLevel(), 2);
    EXPECT_EQ(rig.StoredPrice(), 2) << "the next tier, at its full price";
    EXPECT_EQ(rig.CountOf("customevent_level_finish TechTable", "build/purchase_zone_id"), 1);
    rig.w.Advance(1); // the pieces land on a table that has moved on
    EXPECT_EQ(rig.save->GetPlayerLevel(), 2);
    EXPECT_EQ(rig.Stored(CurrencyType::GOLD), 7);
}

TEST(TechnologyTable, TheTestCohortHidesTheTableAfterASecondAndARemoteUpdateBringsItBack) {
    TableRig rig;
    rig.table->Owner().AddComponent<TecTableCohorte>();
    CustomEventManager::Remote()._useCohorte = true;
    rig.Play();
    rig.w.Advance(0.9);
    EXPECT_TRUE(rig.table->Owner().ActiveSelf());
    rig.w.Advance(0.2);
    EXPECT_FALSE(rig.table->Owner().ActiveSelf());
    CustomEventManager::Remote()._useCohorte = false;
    CustomEventManager::Remote().updateRemote.Raise();
    EXPECT_TRUE(rig.table->Owner().ActiveSelf());
}

// The tier on sale goes back to its full price at a new location, and what was paid towards it
// comes back to the player in the tier's own resource.
TEST(TechnologyTable, ANewLevelGivesBackWhatWasPaidTowardsTheTierOnSale) {
    TableRig rig;
    rig.Give(CurrencyType::GOLD, 2);
    rig.Play();
    rig.Visit(0.8);
    ASSERT_EQ(rig.StoredPrice(), 1);
    ASSERT_EQ(rig.Stored(CurrencyType::GOLD), 0);
    rig.game->OnCreateLevel.Raise();
    EXPECT_EQ(rig.StoredPrice(), 3);
    EXPECT_EQ(rig.Stored(CurrencyType::GOLD), 2);
    EXPECT_EQ(rig.save->GetPlayerLevel(), 1) << "no tier bought";
}
