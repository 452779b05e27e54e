/*
 * Plays a dig site and a craft zone in a simulated world, moving the clock by hand and then
 * counting pieces, walks and tweens. DigSiteRig wires a site with its worker, path and gauge,
 * while the craft zone tests build their zone on a plain PlayerRig. Fields are set before Play(),
 * and the Advance() calls after it are cut to fall just before or after a multiple of the period.
 * A thrown piece is counted by Drops().InFlight() first and by PiecesUnder() once it has landed,
 * so some checks add the two.
 */
#include "tests/game/player/PlayerRig.h"
#include "tests/support/CapturedLog.h"

#include "game/stations/AutoDigGame.h"
#include "game/stations/CraftZone.h"
#include "game/stations/GameStationsTypes.h"
#include "game/stations/Worker.h"

#include "platform/tween/TweenSystem.h"
#include "platform/reflection/Reflection.h"
#include "platform/ui/Image.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace PlayerTesting;
using Engine::Testing::CapturedLog;

namespace {

// A nugget piece: a spinning resource with a small trigger.
CodeTemplate nuggetPiece("Nugget", [](SceneObject& o) {
    o.AddComponent<Ressource>()->_type = CurrencyType::NUGGET;
    o.AddComponent<SphereCollider>()->isTrigger = true;
});

// Looks at direct children only. The child list can still hold an object marked destroyed, hence
// the second half of the test.
std::vector<Ressource*> PiecesUnder(const SceneObject& station) {
    std::vector<Ressource*> out;
    for (const auto& child : station.Children())
        if (auto* r = child->GetComponent<Ressource>(); r && !child->IsDestroyed()) out.push_back(r);
    return out;
}

// The producers check the values their fields declare, which the registry holds.
const bool registered = [] {
    // Runs during static initialisation, before main() starts the first test; the bool exists only
    // to give the call a place to run from.
    RegisterGameStationsTypes(Registry::Get());
    return true;
}();

// The rig stops short of Play(), which lets a test change a field first, as the one that clears
// _currencyTemplate does.
struct DigSiteRig : PlayerRig {
    AutoDigGame* site = nullptr;
    Worker* worker = nullptr;
    AnimationController* workerAnim = nullptr;
    Image* gauge = nullptr;

    explicit DigSiteRig(float craftTimer, int maxStack = 3) {
        World::CreationBatch batch(w.world());
        SceneObject* s = w.Create("DigSite");
        s->GetTransform().SetPosition({-20, 0, 10});
        SceneObject* w1 = w.Create("P1", s);
        w1->GetTransform().SetLocalPosition({2, 0, 0});
        SceneObject* w2 = w.Create("P2", s);
        // In the world this point is (-18, 0, 12): the site's (-20, 0, 10) plus the local (2, 0,
        // 2). The walk test measures the worker's distance to that spot, so moving either one
        // means changing both.
        w2->GetTransform().SetLocalPosition({2, 0, 2});
        SceneObject* wo = w.Create("Worker", s);
        workerAnim = wo->AddComponent<AnimationController>();
        workerAnim->AddParameter("Moving", AnimatorParameterType::Bool);
        worker = wo->AddComponent<Worker>();
        gauge = w.Create("Gauge", s)->AddComponent<Image>();
        site = s->AddComponent<AutoDigGame>();
        site->_currencyTemplate = &nuggetPiece;
        site->_craftTimer = craftTimer;
        site->maxStack = maxStack;
        site->_workerpath = {w1, w2};
        site->_worker = worker;
        site->_img = gauge;
    }
};

} // namespace

TEST(DigSite, TheSiteFillsItsGroundAndWaitsUntilAPieceIsCollected) {
    DigSiteRig rig(1.0f, 3);
    rig.Play();
    // Three pieces at one a second need only about 3 s; the rest of the 12 s shows that the site
    // stops at maxStack.
    rig.w.Advance(12);
    EXPECT_EQ(PiecesUnder(rig.site->Owner()).size(), 3u);
    EXPECT_EQ(rig.site->digStack(), 3);
    EXPECT_FALSE(rig.site->_creatingStack);
    EXPECT_FALSE(rig.workerAnim->GetBool("Moving"));
    EXPECT_EQ(rig.gauge->FillAmount(), 0);
    for (Ressource* r : PiecesUnder(rig.site->Owner()))
        EXPECT_EQ(r->Owner().Layer(), Layers::NameToLayer("Ressource")) << "released for pickup";

    // The player walks over a piece (and any touching it) and away: a new dig starts on the next frame.
    rig.player->Pull()._catchBodySphereRange = 0.01f;
    const Vector3 at = PiecesUnder(rig.site->Owner()).front()->GetTransform().Position();
    rig.player->GetTransform().SetPosition({at.x, 0, at.z});
    rig.w.Step();
    // Leaving after a single step keeps the player from picking up more. Several pieces may still
    // have been touched, so the checks below use the collected count instead of assuming one.
    rig.player->GetTransform().SetPosition({0, 0, 0});
    const int collected = rig.Stored(CurrencyType::NUGGET);
    ASSERT_GE(collected, 1);
    EXPECT_EQ(rig.site->digStack(), 3 - collected);
    rig.w.Step();
    EXPECT_TRUE(rig.site->_creatingStack);
    EXPECT_TRUE(rig.workerAnim->GetBool("Moving"));
    rig.w.Advance(5);
    EXPECT_EQ(PiecesUnder(rig.site->Owner()).size(), 3u);
    EXPECT_EQ(rig.site->digStack(), 3);
}

// At 4 s a piece and two walks a piece, a walk lasts 2 s. Walks therefore start at about 0, 2, 4,
// 6, 8 and 10 s and pieces are thrown at 4 and 8 s, which gives the six walks and two pieces
// expected at 11.8 s.
TEST(DigSite, TheWorkerWalksThePathTwicePerPieceAndNeverTwiceAtOnce) {
    DigSiteRig rig(4.0f, 5);
    rig.Play();
    rig.w.Advance(1.9);
    EXPECT_EQ(rig.site->WalksStarted(), 1);
    rig.w.Advance(0.2);
    EXPECT_EQ(rig.site->WalksStarted(), 2) << "the second walk starts as the first ends";
    // Back from the path's end, where the second walk began a few frames ago.
    EXPECT_LT(glm::distance(rig.worker->GetTransform().Position(), Vector3(-18, 0, 12)), 0.5f);
    rig.w.Advance(1.7); // just before the first piece
    EXPECT_EQ(rig.site->Drops().InFlight(), 0);
    rig.w.Advance(8.0); // just before the third
    EXPECT_EQ(rig.site->digStack() + rig.site->Drops().InFlight(), 2);
    EXPECT_EQ(rig.site->WalksStarted(), 6);
    EXPECT_LE(TweenSystem::Of(rig.w.world()).TweensOf(rig.worker->Owner()).size(), 1u);
}

TEST(CraftZone, APieceEveryPeriodLandsAroundTheZoneReleasedForPickup) {
    PlayerRig rig;
    SceneObject* z = rig.w.Create("CraftZone");
    z->GetTransform().SetPosition({15, 0, -15});
    Image* gauge = rig.w.Create("Gauge", z)->AddComponent<Image>();
    auto* zone = z->AddComponent<CraftZone>();
    zone->_currencyTemplate = &nuggetPiece;
    zone->_craftTimer = 2;
    zone->_xPlacementLimit = {1, 2};
    zone->_zPlacementLimit = {1, 2};
    zone->_img = gauge;
    rig.Play();
    rig.w.Advance(1.0);
    // Half of the 2 s period has passed, so the gauge reads 1.0 / 2 = 0.5; the tolerance leaves
    // room for the frame step.
    EXPECT_NEAR(gauge->FillAmount(), 0.5f, 0.05f);
    rig.w.Advance(1.1); // the first piece is thrown at 2 s
    EXPECT_EQ(zone->Drops().InFlight(), 1);
    EXPECT_TRUE(PiecesUnder(*z).empty());
    rig.w.Advance(1.0);
    ASSERT_EQ(PiecesUnder(*z).size(), 1u);
    const Vector3 spot = PiecesUnder(*z).front()->GetTransform().Position();
    const Vector3 d = spot - Vector3(15, 0, -15);
    EXPECT_NEAR(d.y, 0.5f, 1e-4f);
    // The limits bound the distance from the zone on either side, hence the absolute value. With
    // {1, 2} around x = 15 a piece may lie at 13.5 or 16.5, but not at 15.5, which is only 0.5
    // away.
    EXPECT_GE(std::abs(d.x), 1 - 1e-4f);
    EXPECT_LE(std::abs(d.x), 2 + 1e-4f);
    EXPECT_GE(std::abs(d.z), 1 - 1e-4f);
    EXPECT_LE(std::abs(d.z), 2 + 1e-4f);
    EXPECT_EQ(PiecesUnder(*z).front()->Owner().Layer(), Layers::NameToLayer("Ressource"));
    rig.w.Advance(4.0);
    // About 7.1 s have gone by, so pieces were thrown at 2, 4 and 6 s. The sum holds whether or
    // not the last has landed.
    EXPECT_EQ(PiecesUnder(*z).size() + static_cast<std::size_t>(zone->Drops().InFlight()), 3u);
}

TEST(Producers, APeriodOfNothingOrNoPieceIsRefusedAndAGoneProducerTakesItsPiecesInFlight) {
    {
        CapturedLog log;
        PlayerRig rig;
        SceneObject* z = rig.w.Create("Idle");
        auto* zone = z->AddComponent<CraftZone>();
        zone->_currencyTemplate = &nuggetPiece;
        zone->_craftTimer = 0;
        rig.Play();
        rig.w.Advance(1);
        EXPECT_EQ(zone->Drops().InFlight(), 0);
        EXPECT_TRUE(PiecesUnder(*z).empty());
        EXPECT_TRUE(log.Has(LogType::Error, "Idle: CraftZone._craftTimer: must be above 0, not 0; it produces nothing"));
    }
    {
        DigSiteRig rig(-1);
        CapturedLog log;
        rig.Play();
        rig.w.Advance(1);
        EXPECT_EQ(rig.site->WalksStarted(), 0);
        EXPECT_TRUE(
            log.Has(LogType::Error, "DigSite: AutoDigGame._craftTimer: must be above 0, not -1; it produces nothing"));
        // A whole second of frames adds nothing to the count: the refusal is logged once, not on
        // each frame.
        EXPECT_EQ(log.Count(LogType::Error), 1u);
    }
    {
        // Without a piece to throw, the worker does not walk for nothing.
        DigSiteRig rig(1.0f);
        rig.site->_currencyTemplate = nullptr;
        CapturedLog log;
        rig.Play();
        rig.w.Advance(3);
        EXPECT_EQ(rig.site->WalksStarted(), 0);
        EXPECT_FALSE(rig.workerAnim->GetBool("Moving"));
        EXPECT_TRUE(
            log.Has(LogType::Error, "DigSite: AutoDigGame._currencyTemplate: is missing; it produces nothing"));
        EXPECT_EQ(log.Count(LogType::Error), 1u);
    }
    DigSiteRig rig(1.0f);
    rig.Play();
    rig.w.Advance(1.5); // the first piece is in the air
    ASSERT_EQ(rig.site->Drops().InFlight(), 1);
    const std::size_t before = rig.w->LiveComponentCount();
    rig.w->Destroy(&rig.site->Owner());
    rig.w.Advance(2);
    // Count() is taken over the whole world, so a walk or gauge tween left behind by the site
    // would fail this as well as a piece's flight.
    EXPECT_EQ(TweenSystem::Of(rig.w.world()).Count(), 0u);
    EXPECT_LT(rig.w->LiveComponentCount(), before);
    for (Ressource* r : rig.w->FindAll<Ressource>())
        ADD_FAILURE() << "a piece outlived its site: " << r->Owner().Path();
}
