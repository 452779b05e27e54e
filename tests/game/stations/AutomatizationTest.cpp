/*
 * Runs a station that takes payment from a player standing in it and has a worker turn the queued
 * orders into pieces. Payment and work run on separate clocks: an order is paid for each second
 * while the player is inside and can afford it, and the worker spends three seconds on one order
 * at a time, even after the player has left. What was paid but not yet received is recorded as
 * owed, first as input currency for a queued order and then as output currency for the finished
 * piece. Destroying the station returns what is owed to the store.
 */
#include "tests/game/stations/StationRig.h"
#include "tests/support/CapturedLog.h"

#include "game/stations/AutomatizationMiniGame.h"

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <limits>

using namespace StationTesting;
using Engine::Testing::CapturedLog;

namespace {

// A complete station named "Melter" with worker, queue label and bubble. By default an order costs
// 3 nuggets and yields one piece of gold. Tests may still change the station's fields between
// construction and Play().
struct AutomatRig : StationRig {
    // The station holds a pointer to this template, so it is a member of the rig and not a local
    // of the constructor.
    CodeTemplate gold = PieceOf(CurrencyType::GOLD);
    AutomatizationMiniGame* station = nullptr;
    Text* queue = nullptr;
    SceneObject* bubble = nullptr;
    AnimationController* worker = nullptr;

    explicit AutomatRig(CurrencyType input = CurrencyType::NUGGET, int required = 3) {
        // The batch stays open until the constructor returns, so the station's objects are created
        // and its fields filled in within it.
        World::CreationBatch batch(w.world());
        SceneObject* o = Station("Melter", {0, 0, 3});
        bubble = w.Create("Bubble", o);
        queue = w.Create("Queue", bubble)->AddComponent<Text>();
        worker = w.Create("Worker", o)->AddComponent<AnimationController>();
        worker->AddParameter("Active", AnimatorParameterType::Bool);
        station = o->AddComponent<AutomatizationMiniGame>();
        station->_ressourceToConvert = input;
        station->_valueRequired = required;
        station->_newRessourceTemplate = &gold;
        station->_nbRessourceToPlayer = 1;
        // One second between payments against three seconds of work for each order, so a queue
        // builds up while the player pays.
        station->_convertTime = 1;
        station->_workerTimer = 3;
        station->_workerStackText = queue;
        station->_workerCraftFeedback = bubble;
        station->_stationWorker = worker;
        station->_workerFill = w.Create("Fill", bubble)->AddComponent<Image>();
        // Pieces land beyond the player's reach, so a test can find them lying there instead of
        // already collected.
        station->_xPlacementLimit = station->_zPlacementLimit = {5, 6};
    }
    bool Inside() const { return station->_playerEnter; }
};

} // namespace

TEST(Automatization, OrdersQueueWhileThePlayerPaysAndTheWorkerWorksThemOffAlone) {
    AutomatRig rig;
    rig.Give(CurrencyType::NUGGET, 9);
    rig.Play();
    EXPECT_FALSE(rig.bubble->ActiveSelf());
    // The time of entry is the zero point for the times below, as the walk itself takes a while.
    const double entered = rig.WalkIn([&] { return rig.Inside(); }, 0);
    // Three orders at 1, 2 and 3 s; the player leaves at 3.5 s with nothing left to pay.
    std::vector<std::string> labels;
    std::vector<double> drops;
    int inFlight = 0;
    // Eleven seconds cover the last order, which is finished at 10 s.
    while (rig.Now() < entered + 11) {
        if (rig.Inside() && rig.Now() >= entered + 3.5) rig.WalkOut([&] { return rig.Inside(); });
        rig.w.Step();
        // Notes a label only when it differs from the last one, which reduces many steps to the
        // sequence of changes.
        if (labels.empty() || labels.back() != rig.queue->GetText()) labels.push_back(rig.queue->GetText());
        // A rise in the number of pieces in flight marks a drop. A piece lands about a second
        // after it is thrown, long before the next one three seconds later, so each drop shows as
        // a separate rise.
        if (rig.station->Drops().InFlight() > inFlight) drops.push_back(rig.Now() - entered);
        inFlight = rig.station->Drops().InFlight();
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"0", "1", "2", "3", "2", "1", "0"}));
    ASSERT_EQ(drops.size(), 3u);
    // The first order is paid at 1 s and takes 3 s, so it drops at 4 s. The others wait for the
    // worker and follow at 7 s and 10 s.
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(drops[i], 4.0 + 3.0 * static_cast<double>(i), 0.1) << i;
    EXPECT_EQ(rig.Stored(CurrencyType::NUGGET), 0);
    EXPECT_FALSE(rig.bubble->ActiveSelf()) << "the bubble hides when the queue is empty";
    EXPECT_FALSE(rig.worker->GetBool("Active"));
    // The save counts visits under the station's name. The default of -1 tells a missing entry
    // from a count of 0.
    EXPECT_EQ(rig.save->GetInt("Melter", -1), 1);
}

TEST(Automatization, APickupDuringThePaymentWaitStaysStored) {
    AutomatRig rig;
    rig.Give(CurrencyType::NUGGET, 3);
    rig.Play();
    const double entered = rig.WalkIn([&] { return rig.Inside(); }, 0);
    // Advance() takes a duration, so the target time minus the current time lands on 0.5 s after
    // entry, whatever the walk used up.
    rig.w.Advance(entered + 0.5 - rig.Now());
    // A nugget worth 4 lands on the player halfway through the wait.
    rig.Piece(CurrencyType::NUGGET, 4, rig.Where(), /*released=*/false); // picked up in its first step
    rig.w.Step();
    ASSERT_EQ(rig.Stored(CurrencyType::NUGGET), 7);
    rig.w.Advance(entered + 1.1 - rig.Now());
    // The payment works on the amount stored when it falls due: 3 + 4 = 7, less 3 leaves 4.
    // Working from the amount seen on entry would leave 0 and lose the pickup.
    EXPECT_EQ(rig.Stored(CurrencyType::NUGGET), 4) << "the order took 3 of the 7 the player had then";
    EXPECT_EQ(rig.station->convertStackBuffer(), 1);
    rig.w.Advance(1);
    EXPECT_EQ(rig.Stored(CurrencyType::NUGGET), 1);
    EXPECT_EQ(rig.station->convertStackBuffer(), 2);
}

TEST(Automatization, DirtOrdersTakeOnePanEachWhateverTheAmount) {
    AutomatRig rig(CurrencyType::DIRT, 3);
    rig.Give(CurrencyType::DIRT, 6);
    rig.Play();
    // The exact number of pans does not matter; there have to be enough for two orders.
    const int pans = rig.player->Stacks().panStackCount();
    ASSERT_GE(pans, 2);
    const double entered = rig.WalkIn([&] { return rig.Inside(); }, 0);
    rig.w.Advance(entered + 2.1 - rig.Now());
    EXPECT_EQ(rig.station->convertStackBuffer(), 2);
    // The store loses 3 dirt for each order but the player loses a single pan, so two orders cost
    // 6 dirt and 2 pans.
    EXPECT_EQ(rig.player->Stacks().panStackCount(), pans - 2);
    EXPECT_EQ(rig.Stored(CurrencyType::DIRT), 0) << "two orders of 3 from 6";
    rig.w.Advance(1);
    EXPECT_EQ(rig.station->convertStackBuffer(), 2) << "nothing left to pay with";
}

TEST(Automatization, ANewLevelClearsTheCountWhileTheWorkerIsBusyAndAGoneStationGivesBackItsQueue) {
    AutomatRig rig;
    rig.Give(CurrencyType::NUGGET, 9);
    rig.Give(CurrencyType::GOLD, 2);
    rig.Play();
    const double entered = rig.WalkIn([&] { return rig.Inside(); }, 0);
    rig.w.Advance(entered + 3.2 - rig.Now());
    rig.WalkOut([&] { return rig.Inside(); });
    ASSERT_EQ(rig.station->convertStackBuffer(), 3);
    ASSERT_EQ(rig.save->GetInt("Melter", -1), 1);
    // A new level resets the saved visit count. The queue is a separate number and has been paid
    // for, so it must survive.
    rig.game->OnCreateLevel.Raise();
    EXPECT_EQ(rig.save->GetInt("Melter", -1), 0);
    EXPECT_EQ(rig.station->convertStackBuffer(), 3) << "the worker goes on";
    rig.w.Advance(1.5); // the first order done and its gold in the air
    ASSERT_EQ(rig.station->convertStackBuffer(), 2);
    // All nine nuggets are paid by now, so growth beyond this size comes from the refund.
    const int goldShown = static_cast<int>(rig.player->Stacks().StackObjects().size());

    // Two waiting orders at 3 nuggets each make 6. The finished order no longer counts here; it is
    // owed as one gold instead.
    EXPECT_EQ(rig.save->GetOwed(CurrencyType::NUGGET), 6) << "two orders queued";
    EXPECT_EQ(rig.save->GetOwed(CurrencyType::GOLD), 1) << "one piece in the air";

    // The location ends: the two orders not made give their nuggets back, on the stack too.
    rig.w->Destroy(&rig.station->Owner());
    rig.w.Step();
    EXPECT_EQ(rig.Stored(CurrencyType::NUGGET), 6);
    EXPECT_EQ(static_cast<int>(rig.player->Stacks().StackObjects().size()), goldShown + 6);
    rig.w.Advance(2);
    // The 2 gold given at the start plus the one that was in the air. The debts then read 0, so
    // nothing can be paid back twice.
    EXPECT_EQ(rig.Stored(CurrencyType::GOLD), 3) << "the piece in the air went with the station, and back";
    EXPECT_EQ(rig.save->GetOwed(CurrencyType::NUGGET), 0);
    EXPECT_EQ(rig.save->GetOwed(CurrencyType::GOLD), 0);
    for (Ressource* r : rig.w->FindAll<Ressource>())
        ADD_FAILURE() << "a piece outlived its station: " << r->Owner().Path();
}

// Bad data takes no order: a negative amount would hand the input out, a worker with no period never
// finishes, and with no output piece every order would be paid for and never made.
TEST(Automatization, BadDataTakesNoOrder) {
    // Each row breaks one setting and leaves the other two valid, so the error logged can be tied
    // to that setting.
    struct Case {
        int required;
        float period;
        bool piece;
        const char* error;
    };
    const Case cases[] = {
        {-1, 3, true,
         "Melter: AutomatizationMiniGame._valueRequired: must be 0 or more, not -1; the station takes no "
         "order"},
        {3, 0, true, "Melter: AutomatizationMiniGame._workerTimer: must be above 0, not 0; the station takes no order"},
        {3, 3, false,
         "Melter: AutomatizationMiniGame._newRessourceTemplate: is missing; the station takes no order"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        // Created before the rig, so that errors raised during set-up or start are caught too.
        CapturedLog log;
        AutomatRig rig(CurrencyType::NUGGET, c.required);
        rig.station->_workerTimer = c.period;
        if (!c.piece) rig.station->_newRessourceTemplate = nullptr;
        rig.Give(CurrencyType::NUGGET, 9);
        rig.Play();
        const double entered = rig.WalkIn([&] { return rig.Inside(); }, 0);
        // Long enough for the payments due at 1 s and 2 s, and nine nuggets would cover them. An
        // unchanged store therefore means the orders were refused, not that time or money ran out.
        rig.w.Advance(entered + 2.5 - rig.Now());
        EXPECT_EQ(rig.Stored(CurrencyType::NUGGET), 9);
        EXPECT_EQ(rig.station->convertStackBuffer(), 0);
        EXPECT_TRUE(log.Has(LogType::Error, c.error));
    }
}

// Payments in whole numbers: at the int limit and above 2^24 an order costs exactly its price.
TEST(Automatization, AnOrderCostsExactlyItsPriceWhateverTheStoredAmount) {
    // 16777217 is 2^24 + 1, the first whole number a float cannot hold. Rounded to 16777216, it
    // would leave 16777213 after an order of 3 instead of 16777214.
    for (int stored : {16777217, 100000000, std::numeric_limits<int>::max()}) {
        SCOPED_TRACE(stored);
        AutomatRig rig;
        rig.save->SetPlayerCurrency(CurrencyType::NUGGET, stored);
        rig.Play();
        const double entered = rig.WalkIn([&] { return rig.Inside(); }, 0);
        rig.w.Advance(entered + 1.1 - rig.Now());
        ASSERT_EQ(rig.station->convertStackBuffer(), 1);
        EXPECT_EQ(rig.Stored(CurrencyType::NUGGET), stored - 3);
        // The order is paid but not yet made, so its exact price is still owed.
        EXPECT_EQ(rig.save->GetOwed(CurrencyType::NUGGET), 3);
    }
}

// A piece the worker made and the player left lying is owed until taken: it comes back when its
// station goes, rather than vanishing with the location.
TEST(Automatization, APieceLeftLyingComesBackWithItsStation) {
    AutomatRig rig;
    rig.Give(CurrencyType::NUGGET, 3);
    rig.Play();
    const double entered = rig.WalkIn([&] { return rig.Inside(); }, 0);
    // Just past the first payment at 1 s. The three nuggets are spent, so exactly one order is
    // queued when the player leaves.
    rig.w.Advance(entered + 1.2 - rig.Now());
    rig.WalkOut([&] { return rig.Inside(); });
    rig.w.Advance(5); // made at 4 s, landed out of reach at 5 s
    ASSERT_EQ(rig.station->convertStackBuffer(), 0);
    ASSERT_EQ(rig.w->FindAll<Ressource>().size(), 1u);
    EXPECT_EQ(rig.Stored(CurrencyType::GOLD), 0);
    // When the piece is made, the debt changes from 3 nuggets to 1 gold. Landing does not settle
    // it, as the player has not picked the piece up.
    EXPECT_EQ(rig.save->GetOwed(CurrencyType::GOLD), 1);
    EXPECT_EQ(rig.save->GetOwed(CurrencyType::NUGGET), 0) << "the order is made";
    rig.w->Destroy(&rig.station->Owner());
    rig.w.Step();
    EXPECT_EQ(rig.Stored(CurrencyType::GOLD), 1);
    EXPECT_EQ(rig.save->GetOwed(CurrencyType::GOLD), 0);
}
