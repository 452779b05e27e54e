/*
 * Runs a zone that converts one currency into pieces of another while the player stands in it.
 * Each full period inside takes the price from the store, along with the carried items or pans
 * that show it, and throws the new pieces. Once the player cannot pay, the zone stops until the
 * next entry. Thrown pieces are recorded as owed until they are collected, and destroying the zone
 * pays them into the store. Visits are counted in the save under the zone's name, apart from
 * whether anything was converted.
 */
#include "tests/game/stations/StationRig.h"
#include "tests/support/CapturedLog.h"

#include "game/stations/ConvertZone.h"
#include "game/stations/ConvertZoneFeedback.h"

#include <gtest/gtest.h>

#include <limits>

using namespace StationTesting;
using Engine::Testing::CapturedLog;

namespace {

// A zone that by default turns 10 gold into 2 jewels every 2 seconds. Tests may adjust its fields
// after construction, as long as they do so before Play().
struct ZoneRig : StationRig {
    // The zone points to this template, so it has to be a member that outlives the constructor.
    CodeTemplate jewel = PieceOf(CurrencyType::JEWELRY);
    ConvertZone* zone = nullptr;
    SceneObject* highlight = nullptr;

    explicit ZoneRig(CurrencyType input = CurrencyType::GOLD, int required = 10) {
        World::CreationBatch batch(w.world());
        SceneObject* o = Station("GoldToJewels", {0, 0, 3});
        highlight = w.Create("Highlight", o);
        zone = o->AddComponent<ConvertZone>();
        zone->_ressourceToConvert = input;
        zone->_valueRequired = required;
        zone->_nbRessourceToPlayer = 2;
        zone->_convertTime = 2;
        zone->ConvertRessourceTemplate = &jewel;
        zone->_xPlacementLimit = zone->_zPlacementLimit = {5, 6}; // out of the player's reach
        // The highlight is handled by a second component on the same object, which follows the
        // player's entering and leaving.
        o->AddComponent<ConvertZoneFeedback>()->_Feedback = highlight;
    }
    bool Inside() const { return zone->_playerEnter; }
    // Returns -1 when nothing has been saved, which a test can tell apart from a count of 0.
    int Visits() { return save->GetInt("GoldToJewels", -1); }
};

} // namespace

TEST(ConvertZone, ConvertsEveryPeriodWhileThePlayerCanPayThenStallsUntilTheNextVisit) {
    ZoneRig rig;
    rig.Give(CurrencyType::GOLD, 25);
    rig.Play();
    const double entered = rig.WalkIn([&] { return rig.Inside(); });
    EXPECT_TRUE(rig.highlight->ActiveSelf());
    // Moves to a time counted from entry. Because it works out the remaining time on each call,
    // small overruns do not add up.
    auto at = [&](double t) { rig.w.Advance(entered + t - rig.Now()); };
    at(1.95);
    EXPECT_EQ(rig.Stored(CurrencyType::GOLD), 25);
    at(2.05);
    EXPECT_EQ(rig.Stored(CurrencyType::GOLD), 15);
    // Payment and throw happen together: at 2 s the store falls from 25 to 15 and both jewels are
    // in the air.
    EXPECT_EQ(rig.zone->Drops().InFlight(), 2);
    at(4.05);
    EXPECT_EQ(rig.Stored(CurrencyType::GOLD), 5);
    at(7);
    EXPECT_EQ(rig.Stored(CurrencyType::GOLD), 5) << "stalled at 6 s";
    EXPECT_EQ(rig.zone->Conversions(), 2);
    // Raises the store to 10, enough for a conversion, while the player is still inside. The zone
    // gave up at 6 s with 5 gold and does not look again.
    rig.Give(CurrencyType::GOLD, 5);
    rig.w.Advance(4);
    EXPECT_EQ(rig.Stored(CurrencyType::GOLD), 10) << "nothing happens until the player comes back";
    const auto& carried = rig.player->Stacks().StackTypes();
    // The 25 bars shown at the start less two conversions of 10 leave 5. The store says 10 because
    // the gold given during play went there without being added to the back.
    EXPECT_EQ(std::count_if(carried.begin(), carried.end(),
                            [](const PlayerCurrencyData& d) { return d._type == CurrencyType::GOLD; }),
              5)
        << "each conversion takes ten carried bars off the back";

    rig.WalkOut([&] { return rig.Inside(); });
    EXPECT_FALSE(rig.highlight->ActiveSelf());
    const double again = rig.WalkIn([&] { return rig.Inside(); });
    rig.w.Advance(again + 2.1 - rig.Now());
    EXPECT_EQ(rig.Stored(CurrencyType::GOLD), 0);
    // One heavy pulse for each conversion: two on the first visit and one on the second. The
    // stalled period gave none.
    EXPECT_EQ(rig.Pulses(HapticType::HeavyImpact), 3);
    // Gives the last two pieces time to land before they are counted.
    rig.w.Advance(1.5);
    int pieces = 0;
    // Pieces on the ground are children of the zone, while collected ones exist only as stored
    // jewelry. Adding both gives 3 conversions times 2 pieces, wherever each one ended up.
    for (const auto& child : rig.zone->Owner().Children())
        if (auto* r = child->GetComponent<Ressource>(); r && r->_type == CurrencyType::JEWELRY) ++pieces;
    EXPECT_EQ(pieces + rig.Stored(CurrencyType::JEWELRY), 6)
        << "two pieces a conversion, landed around the zone or picked up on the way";
}

TEST(ConvertZone, LeavingBeforeThePeriodConvertsNothingAndCountsTheVisit) {
    ZoneRig rig;
    rig.Give(CurrencyType::GOLD, 25);
    rig.Play();
    const double entered = rig.WalkIn([&] { return rig.Inside(); }, 0.1);
    rig.w.Advance(entered + 1.5 - rig.Now());
    const double left = rig.WalkOut([&] { return rig.Inside(); });
    // Checks the test's own timing: the walk out takes time too, and it must be over before the
    // period ends at 2 s, or a conversion would be legitimate.
    EXPECT_LT(left - entered, 1.95);
    rig.w.Advance(1);
    EXPECT_EQ(rig.Stored(CurrencyType::GOLD), 25);
    // The visit counts although nothing was converted.
    EXPECT_EQ(rig.Visits(), 1);
    EXPECT_EQ(rig.CountOf("custom_MG_finish  GoldToJewels", "zone_id"), 2) << "on entering and on leaving";

    rig.game->OnCreateLevel.Raise();
    EXPECT_EQ(rig.Visits(), 0) << "a new level starts the count again";
}

TEST(ConvertZone, MoneyLeavesTheStoreOnlyAndANegativeAmountIsRefused) {
    {
        ZoneRig rig(CurrencyType::MONEY, 10);
        rig.Give(CurrencyType::MONEY, 30);
        rig.Give(CurrencyType::GOLD, 3);
        rig.Play();
        const double entered = rig.WalkIn([&] { return rig.Inside(); });
        rig.w.Advance(entered + 2.1 - rig.Now());
        // One conversion at a price of 10 takes 30 down to 20.
        EXPECT_EQ(rig.Stored(CurrencyType::MONEY), 20);
        const auto& carried = rig.player->Stacks().StackTypes();
        EXPECT_EQ(std::count_if(carried.begin(), carried.end(),
                                [](const PlayerCurrencyData& d) { return d._type == CurrencyType::GOLD; }),
                  3)
            << "money is not carried: the gold stays";
    }
    // Bad data converts nothing: a negative amount would hand gold out, a missing piece take it for
    // nothing.
    struct Case {
        int required;
        bool piece;
        const char* error;
    };
    // Each row has one fault. The first has a valid piece but a negative price; the second has a
    // price the player can pay but no piece to throw.
    const Case cases[] = {
        {-5, true, "GoldToJewels: ConvertZone._valueRequired: must be 0 or more, not -5; the zone converts nothing"},
        {2, false, "GoldToJewels: ConvertZone.ConvertRessourceTemplate: is missing; the zone converts nothing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        CapturedLog log;
        ZoneRig rig(CurrencyType::GOLD, c.required);
        if (!c.piece) rig.zone->ConvertRessourceTemplate = nullptr;
        // Three gold cover the second row's price of 2, so lack of money cannot be what stops it.
        rig.Give(CurrencyType::GOLD, 3);
        rig.Play();
        const double entered = rig.WalkIn([&] { return rig.Inside(); });
        // Past two full periods, so a late first conversion would be noticed as well.
        rig.w.Advance(entered + 4.1 - rig.Now());
        EXPECT_EQ(rig.Stored(CurrencyType::GOLD), 3);
        EXPECT_EQ(rig.zone->Drops().InFlight(), 0);
        EXPECT_TRUE(log.Has(LogType::Error, c.error));
    }
}

// The pieces a conversion throws are owed from the payment on: in the air or lying where they
// landed, they come back when the zone goes (its location ends).
TEST(ConvertZone, PiecesInTheAirOrLyingComeBackWhenTheZoneGoes) {
    // The flight takes about a second: after 0.5 s the pieces are still in the air, after 1.5 s
    // they are on the ground. Both have to be paid back alike.
    for (double flown : {0.5, 1.5}) {
        SCOPED_TRACE(flown);
        ZoneRig rig;
        SceneObject* spawn = rig.w.Create("Spawn", &rig.zone->Owner());
        spawn->GetTransform().SetPosition({20, 0, 3}); // thrown from afar, so none lands on the player
        rig.zone->_defaultSpawn = spawn;
        // Exactly the price of one conversion, so two jewels are owed and no second throw can blur
        // the count.
        rig.Give(CurrencyType::GOLD, 10);
        rig.Play();
        const double entered = rig.WalkIn([&] { return rig.Inside(); });
        rig.w.Advance(entered + 2.05 - rig.Now());
        ASSERT_EQ(rig.Stored(CurrencyType::GOLD), 0);
        // Throwing does not credit the player. The jewels stand as a debt of 2 until they are
        // picked up or the zone is destroyed.
        EXPECT_EQ(rig.Stored(CurrencyType::JEWELRY), 0);
        EXPECT_EQ(rig.save->GetOwed(CurrencyType::JEWELRY), 2);
        rig.w.Advance(flown);
        rig.w->Destroy(&rig.zone->Owner());
        rig.w.Step();
        EXPECT_EQ(rig.Stored(CurrencyType::JEWELRY), 2);
        EXPECT_EQ(rig.save->GetOwed(CurrencyType::JEWELRY), 0);
    }
}

TEST(ConvertZone, AVisitCountAtTheIntLimitStaysThere) {
    ZoneRig rig;
    // Adding one to the largest int would overflow, which is undefined for signed numbers in C++.
    // The count has to stop at the limit instead.
    rig.save->SetInt("GoldToJewels", std::numeric_limits<int>::max());
    rig.Play();
    rig.WalkIn([&] { return rig.Inside(); });
    rig.WalkOut([&] { return rig.Inside(); });
    EXPECT_EQ(rig.Visits(), std::numeric_limits<int>::max());
}

// Stored dirt is shown as pans: a zone that takes dirt takes the pans off the player with it, so no
// pan is left shown that the store no longer holds.
TEST(ConvertZone, AZoneThatTakesDirtTakesItsPansOffThePlayer) {
    // A price of 2 against 3 stored dirt allows one conversion and leaves a remainder that cannot
    // pay for another.
    ZoneRig rig(CurrencyType::DIRT, 2);
    rig.Give(CurrencyType::DIRT, 3);
    rig.Play();
    ASSERT_EQ(rig.player->Stacks().panStackCount(), 3);
    const double entered = rig.WalkIn([&] { return rig.Inside(); });
    rig.w.Advance(entered + 2.05 - rig.Now());
    ASSERT_EQ(rig.Stored(CurrencyType::DIRT), 1);
    // Two dirt taken means two pans taken, 3 - 2 = 1. The pans follow the amount here, unlike at
    // the worker's station, where an order costs one pan whatever its price.
    EXPECT_EQ(rig.player->Stacks().panStackCount(), 1);
    // Reaches past the second period at 4 s, where the single dirt left must stay in the store and
    // its pan on the player.
    rig.w.Advance(2);
    EXPECT_EQ(rig.Stored(CurrencyType::DIRT), 1) << "one pan is not enough for another conversion";
    EXPECT_EQ(rig.player->Stacks().panStackCount(), 1);
}
