/*
 * Walks a player into a stage coach station and checks how its price is paid, stored, refunded and
 * turned into a won location. A payment lowers the player's money and the stored price at once,
 * while the label and the win wait for the flying pieces to land. Much of what is tested happens
 * between those two moments, so the tests stop the clock a fraction of a second after the player
 * enters. A relaunch is played by writing Coach_price into the store before Play().
 */
#include "tests/game/stations/StationRig.h"
#include "tests/support/CapturedLog.h"

#include "game/stations/StageCoachStation.h"

#include "platform/ui/Text.h"

#include <gtest/gtest.h>

using namespace StationTesting;
using Engine::Testing::CapturedLog;

namespace {

struct CoachRig : StationRig {
    StageCoachStation* coach = nullptr;
    Text* price = nullptr;

    // The defaults make a price of 20 paid in two ticks of 10. Nothing plays yet, so a test can
    // still seed the store, give money or clear the template.
    explicit CoachRig(int fullPrice = 20, int perTick = 10) {
        World::CreationBatch batch(w.world());
        SceneObject* o = Station("Coach", {0, 0, 3});
        price = w.Create("Price", o)->AddComponent<Text>();
        coach = o->AddComponent<StageCoachStation>();
        coach->_name = "Coach";
        coach->_stageCoachData = {CurrencyType::MONEY, &coin, fullPrice, nullptr};
        coach->_basePriceByStack = perTick;
        coach->_price = price;
        coach->_trigger = w.Create("PayArea", o);
    }
    bool Inside() const { return coach->_playerEnter; }
    // The -1 default tells a price that was never stored from 0, which means paid in full.
    int StoredPrice() { return save->GetInt("Coach_price", -1); }
};

} // namespace

TEST(StageCoach, PayingInFullCompletesTheLocationOnceWhenTwoPiecesLand) {
    CoachRig rig;
    rig.Give(CurrencyType::MONEY, 100);
    rig.Play();
    const double entered = rig.WalkIn([&] { return rig.Inside(); }, 0);
    // WalkIn() runs a few more frames after the player is inside, to lift the finger. Subtracting
    // Now() takes those frames off, so the clock stops 0.25 s after entry however long the lift
    // took.
    rig.w.Advance(entered + 0.25 - rig.Now());
    ASSERT_EQ(rig.StoredPrice(), 0);
    ASSERT_EQ(rig.coach->InFlight(), 2) << "both pieces still in the air";
    EXPECT_EQ(rig.price->GetText(), "20") << "the label follows the landings";
    rig.w.Advance(1);
    EXPECT_EQ(rig.save->GetLevel(), 1);
    EXPECT_EQ(rig.CountOf("custom_location_finished"), 1);
    // 100 less the price of 20: two pieces landed, but the price was charged once and the level
    // rose once.
    EXPECT_EQ(rig.Stored(CurrencyType::MONEY), 80);
    EXPECT_EQ(rig.StoredPrice(), 20) << "the new level put the price back to full";
    rig.w.Advance(2);
    EXPECT_EQ(rig.save->GetLevel(), 1);
}

TEST(StageCoach, LeavingMidPaymentResumesFromTheStoredPriceAlsoAfterARelaunch) {
    {
        CoachRig rig(30, 10);
        rig.Give(CurrencyType::MONEY, 100);
        rig.Play();
        const double entered = rig.WalkIn([&] { return rig.Inside(); }, 0);
        // Early enough for a single payment of 10, which leaves 20 of the 30 stored.
        rig.w.Advance(entered + 0.15 - rig.Now());
        rig.WalkOut([&] { return rig.Inside(); });
        rig.w.Advance(1);
        EXPECT_EQ(rig.StoredPrice(), 20);
        EXPECT_EQ(rig.price->GetText(), "20");
        EXPECT_EQ(rig.save->GetLevel(), 0);
    }
    CoachRig rig(30, 10);
    rig.save->SetInt("Coach_price", 20);
    rig.Give(CurrencyType::MONEY, 100);
    rig.Play();
    EXPECT_EQ(rig.price->GetText(), "20");
    const double entered = rig.WalkIn([&] { return rig.Inside(); }, 0);
    rig.w.Advance(entered + 1.2 - rig.Now());
    // Only the stored 20 is charged, 100 - 20 = 80. Starting again from the full 30 would leave
    // 70.
    EXPECT_EQ(rig.Stored(CurrencyType::MONEY), 80);
    EXPECT_EQ(rig.save->GetLevel(), 1);
}

TEST(StageCoach, APricePaidBeforeTheGameClosedWinsAtTheNextLaunch) {
    CoachRig rig;
    rig.save->SetInt("Coach_price", -5); // an older build overcharged
    rig.Play();
    // Checked before any frame is stepped: a stored price of 0 or less wins during Play() itself.
    // The second count further down shows that later frames do not win again.
    EXPECT_EQ(rig.save->GetLevel(), 1);
    EXPECT_EQ(rig.CountOf("custom_location_finished"), 1);
    rig.w.Advance(1);
    EXPECT_EQ(rig.CountOf("custom_location_finished"), 1);
}

TEST(StageCoach, AGoneCoachTakesItsPiecesAndNoLandingReachesIt) {
    CoachRig rig(30, 10);
    rig.Give(CurrencyType::MONEY, 100);
    rig.Play();
    const double entered = rig.WalkIn([&] { return rig.Inside(); }, 0);
    // By now all three payments of 10 are taken and none of their pieces has landed, so the coach
    // is destroyed when it is paid but not yet won.
    rig.w.Advance(entered + 0.45 - rig.Now());
    ASSERT_EQ(rig.StoredPrice(), 0);
    ASSERT_EQ(rig.coach->InFlight(), 3);
    rig.w->Destroy(&rig.coach->Owner());
    rig.w.Advance(1);
    EXPECT_EQ(rig.save->GetLevel(), 0) << "the location it belonged to is gone";
    EXPECT_EQ(rig.StoredPrice(), 0) << "still paid: the next coach of that name wins at once";
    EXPECT_EQ(rig.Stored(CurrencyType::MONEY), 70);
    // Pieces fly as children of the player, not of the coach, so they have to be looked for here.
    for (const auto& child : rig.player->Owner().Children())
        EXPECT_NE(child->Name(), "Coin") << "a piece outlived its coach";
}

TEST(StageCoach, APaymentWithNothingToFlyWinsAtOnceAndLeavesTheFullPriceStored) {
    CoachRig rig(10, 10);
    rig.coach->_stageCoachData._template = nullptr;
    rig.Give(CurrencyType::MONEY, 30);
    rig.Play();
    // With no piece to wait for, the walk can use the win itself as its goal.
    rig.WalkIn([&] { return rig.save->GetLevel() == 1; }, 0);
    EXPECT_EQ(rig.Stored(CurrencyType::MONEY), 20);
    EXPECT_EQ(rig.StoredPrice(), 10) << "a relaunch must not find the coach paid";
}

// A refused price (scene data would not load with it) is never written to the store, not even when a
// new level puts the stations back to their full prices.
TEST(StageCoach, ARefusedPriceIsNeverStored) {
    CapturedLog log;
    CoachRig rig(-100);
    rig.Give(CurrencyType::MONEY, 50);
    rig.Play();
    // A new level is the second chance for the price to be written, so it is raised by hand before
    // the store is checked.
    rig.game->OnCreateLevel.Raise();
    rig.w.Advance(1);
    EXPECT_TRUE(log.Has(LogType::Error, "Coach: StageCoachStation._stageCoachData._unlockPrice: must be 1 or more, "
                                        "not -100; the station takes no payment"));
    EXPECT_EQ(rig.StoredPrice(), -1) << "nothing stored under Coach_price";
    EXPECT_EQ(rig.Stored(CurrencyType::MONEY), 50);
    EXPECT_EQ(rig.save->GetLevel(), 0);
}

// A coach left half paid when the location ends another way (a restart) gives back what was paid;
// a win gives nothing back, the price having been met.
TEST(StageCoach, ANewLevelGivesBackAHalfPaidPriceButNotAPaidOne) {
    {
        CoachRig rig(30, 10);
        // 10 of 30 is still owed, so 20 was paid, and that is the refund expected once the level
        // is raised. The player was given no money, so Stored() shows the refund alone.
        rig.save->SetInt("Coach_price", 10);
        rig.Play();
        rig.game->OnCreateLevel.Raise();
        EXPECT_EQ(rig.Stored(CurrencyType::MONEY), 20);
        EXPECT_EQ(rig.StoredPrice(), 30);
    }
    CoachRig rig(20, 10);
    rig.Give(CurrencyType::MONEY, 50);
    rig.Play();
    const double entered = rig.WalkIn([&] { return rig.Inside(); }, 0);
    rig.w.Advance(entered + 1.5 - rig.Now());
    ASSERT_EQ(rig.save->GetLevel(), 1) << "won";
    // 50 - 20 = 30. A refund after the win would bring it back to 50.
    EXPECT_EQ(rig.Stored(CurrencyType::MONEY), 30);
    EXPECT_EQ(rig.StoredPrice(), 20);
}

// Paid in full, the coach (its child of that name) drives off first; the location is won once it has
// gone, with the price already stored as paid so that a game closed meanwhile still wins.
TEST(StageCoach, ThePaidCoachDrivesOffBeforeTheWin) {
    CoachRig rig(10, 10);
    rig.coach->_stageCoachData._template = nullptr;
    // The station looks for a child of this name to drive off, so the child has to exist before
    // Play(). The other tests have none and win without the wait.
    SceneObject* look = rig.w.Create("Coach", &rig.coach->Owner());
    const Vector3 start = look->GetTransform().Position();
    rig.Give(CurrencyType::MONEY, 30);
    rig.Play();
    // _nextLevel turns true once the price is met, before the level is raised, which makes it the
    // moment the drive is timed from.
    rig.WalkIn([&] { return rig.coach->_nextLevel; }, 0);
    const double paid = rig.Now();
    EXPECT_EQ(rig.save->GetLevel(), 0) << "not yet: the coach is leaving";
    EXPECT_EQ(rig.StoredPrice(), 0);
    rig.w.Advance(rig.coach->_leaveSeconds - 0.2);
    EXPECT_EQ(rig.save->GetLevel(), 0);
    EXPECT_GT(glm::length(look->GetTransform().Position() - start), rig.coach->_leaveDistance / 2);
    rig.w.Advance(paid + rig.coach->_leaveSeconds + 0.1 - rig.Now());
    EXPECT_EQ(rig.save->GetLevel(), 1);
    EXPECT_EQ(rig.CountOf("custom_location_finished"), 1);
    rig.w.Advance(2);
    EXPECT_EQ(rig.CountOf("custom_location_finished"), 1);
}
