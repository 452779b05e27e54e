#include "tests/game/player/PlayerRig.h"
#include "tests/support/CapturedLog.h"

#include "game/core/FXManager.h"
#include "game/core/FloatingNumber.h"
#include "game/player/DigSite.h"
#include "game/player/GamePlayerTypes.h"

#include "platform/reflection/Reflection.h"
#include "platform/runtime/CodeTemplate.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace PlayerTesting;

namespace {

struct Site : DigSite {};

// Walks the player (kinematic, by its transform as a teleport would) onto `at` and steps.
void PlaceOn(PlayerRig& rig, Vector3 at, int frames = 2) {
    rig.player->GetTransform().SetPosition(at);
    rig.w.Step(frames);
}

} // namespace

TEST(Ressources, APieceTouchingThePlayerIsCreditedStackedAndGone) {
    struct Case {
        CurrencyType type;
        int value;
        const char* key;
        std::size_t stacked;
    };
    const Case cases[] = {
        {CurrencyType::NUGGET, 3, "PlayerNuggets", 3},
        {CurrencyType::GOLD, 1, "PlayerGolds", 1},
        {CurrencyType::MONEY, 10, "PlayerMoney", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        PlayerRig rig;
        rig.Play();
        Ressource* piece = rig.Piece(c.type, c.value, {20, 0.5f, 0});
        SceneObject* object = &piece->Owner();
        Weak<SceneObject> handle(object);
        PlaceOn(rig, {20, 0, 0});
        EXPECT_FALSE(handle.Exists());
        EXPECT_EQ(Preferences::GetInt(c.key, -1), c.value);
        EXPECT_EQ(rig.player->Stacks().StackObjects().size(), c.stacked);
        EXPECT_EQ(rig.Pulses(HapticType::MediumImpact), 1);
    }
    // A store at the top (a damaged save) stays there instead of wrapping round to below nothing.
    PlayerRig rig;
    rig.save->SetPlayerCurrency(CurrencyType::MONEY, 2147483647);
    rig.Play();
    rig.Piece(CurrencyType::MONEY, 10, {20, 0.5f, 0});
    PlaceOn(rig, {20, 0, 0});
    EXPECT_EQ(rig.Stored(CurrencyType::MONEY), 2147483647);
}

TEST(Ressources, AFullStackRefusesPiecesThatNeedRoomAndTakesTheOthers) {
    PlayerRig rig;
    rig.Play();
    rig.player->Stacks().AddPlayerStack(CurrencyType::GOLD, 10);
    ASSERT_TRUE(rig.player->Stacks().currencyStackFull);
    Ressource* nugget = rig.Piece(CurrencyType::NUGGET, 1, {0, 0.5f, 2.5f});
    Ressource* token = rig.Piece(CurrencyType::JEWELRY, 1, {0, 0.5f, -2.5f});
    token->_noStackCurrency = true;
    const Vector3 nuggetAt = nugget->GetTransform().Position();
    Weak<SceneObject> tokenObject(&token->Owner());
    rig.w.Step(40);
    EXPECT_TRUE(nugget->_catch) << "caught by the search, but not pulled";
    EXPECT_EQ(nugget->GetTransform().Position(), nuggetAt);
    EXPECT_FALSE(tokenObject.Exists()) << "pulled in and taken";
    EXPECT_EQ(rig.Stored(CurrencyType::JEWELRY), 1);

    // Walked into, the refused nugget is still left alone.
    PlaceOn(rig, nuggetAt - Vector3(0, 0.5f, 0));
    EXPECT_FALSE(nugget->IsDestroyed());
    EXPECT_EQ(rig.Stored(CurrencyType::NUGGET), 0);
    // Room made while the player still stands on it: taken then, not left following the player.
    Weak<Ressource> waiting(nugget);
    rig.player->Stacks().RemoveCurrencyFromStack(CurrencyType::GOLD, 1);
    rig.w.Step(2);
    EXPECT_FALSE(waiting.Exists());
    EXPECT_EQ(rig.Stored(CurrencyType::NUGGET), 1);
}

TEST(Ressources, APieceWorthNothingOrLessIsReportedAndNeverTaken) {
    // Taken, it would stack an item the store does not hold, or take from the store. The value's
    // bound is declared with the field, so the piece's type is registered as in the game.
    RegisterGamePlayerTypes(Registry::Get());
    for (int value : {0, -3}) {
        SCOPED_TRACE(value);
        Testing::CapturedLog log;
        PlayerRig rig;
        rig.Play();
        rig.save->SetPlayerCurrency(CurrencyType::NUGGET, 5);
        Weak<Ressource> piece(rig.Piece(CurrencyType::NUGGET, value, {20, 0.5f, 0}));
        EXPECT_TRUE(log.Has(LogType::Error, "Piece: Ressource._value: must be 1 or more, not " +
                                                std::to_string(value) + "; the piece is never taken"));
        PlaceOn(rig, {20, 0, 0});
        EXPECT_TRUE(piece.Exists());
        EXPECT_EQ(rig.Stored(CurrencyType::NUGGET), 5);
        EXPECT_TRUE(rig.player->Stacks().StackObjects().empty());
    }
}

TEST(Ressources, APanIsIgnoredWhileTheRiverDirtIsCarriedAndTakenOnTheNextContactAfter) {
    PlayerRig rig;
    rig.Play();
    Weak<Ressource> pan(rig.Piece(CurrencyType::DIRT, 1, {30, 0.5f, 0}, false));
    rig.player->Dirt().setDirtValue(40);
    PlaceOn(rig, {30, 0, 0});
    EXPECT_TRUE(pan.Exists());
    EXPECT_EQ(rig.Stored(CurrencyType::DIRT), 0);
    PlaceOn(rig, {0, 0, 0});
    rig.player->ResetPlayerSieveMiniGame();
    PlaceOn(rig, {30, 0, 0});
    EXPECT_FALSE(pan.Exists());
    EXPECT_EQ(rig.Stored(CurrencyType::DIRT), 1);
    EXPECT_EQ(rig.player->Stacks().panStackCount(), 1);
    EXPECT_TRUE(rig.anim->GetBool("inWater"));
}

TEST(Ressources, ACollectedPieceFreesItsPlaceAtTheSiteThatDugItWhateverItIs) {
    PlayerRig rig;
    rig.Play();
    Site* site = rig.w.Create("Site")->AddComponent<Site>();
    site->setDigStack(2);
    // Made unreleased, because Piece would otherwise call SetRessource without a site; the next
    // line releases it with the site whose place it holds.
    Ressource* nugget = rig.Piece(CurrencyType::NUGGET, 1, {40, 0.5f, 0}, false);
    nugget->SetRessource(site);
    Weak<Ressource> pan(rig.Piece(CurrencyType::DIRT, 1, {-40, 0.5f, 0})); // from no site
    PlaceOn(rig, {40, 0, 0});
    EXPECT_EQ(site->digStack(), 1);
    PlaceOn(rig, {-40, 0, 0});
    EXPECT_FALSE(pan.Exists());
    EXPECT_EQ(site->digStack(), 1);
}

TEST(Ressources, AReleasedPieceIsPulledAtItsSpeedPerFrameInHalfSecondSlices) {
    PlayerRig rig(1.0f / 60.0f);
    rig.Play();
    rig.player->Pull()._catchBodySphereRange = 30;
    Ressource* piece =
        rig.Piece(CurrencyType::NUGGET, 1, {0, 0, 25}); // level with the player: all the pull is along z
    piece->_magnetizeMoveSpeed = 0.2f;
    piece->SetRessource();
    rig.w.Step(2);
    const float start = piece->GetTransform().Position().z;
    rig.w.Step(60);
    EXPECT_NEAR(start - piece->GetTransform().Position().z, 12, 1e-3f) << "12 units a second at 60 fps";
    EXPECT_TRUE(piece->Owner().Layer() == Layers::NameToLayer("Ressource"));

    // Out of reach, the pull stops within half a second.
    rig.player->Pull()._catchBodySphereRange = 0.1f;
    rig.w.Step(31);
    const Vector3 rest = piece->GetTransform().Position();
    rig.w.Step(10);
    EXPECT_EQ(piece->GetTransform().Position(), rest);
    EXPECT_FALSE(piece->_catch);

    // Unreleased, a piece may be caught but does not move.
    Ressource* idle = rig.Piece(CurrencyType::GOLD, 1, {5, 0.5f, 0}, false);
    rig.player->Pull()._catchBodySphereRange = 30;
    const Vector3 idleAt = idle->GetTransform().Position();
    rig.w.Step(10);
    EXPECT_EQ(idle->GetTransform().Position(), idleAt);
}

// Taking a piece punches the character's scale and shows "+N" above the player; the punch settles
// back to the rest scale.
TEST(Ressources, ATakenPiecePunchesTheCharacterAndShowsItsAmount) {
    PlayerRig rig;
    CodeTemplate number{"Number", [](SceneObject& o) {
                            auto* n = o.AddComponent<FloatingNumber>();
                            n->_text = o.AddComponent<Text>();
                        }};
    auto* fx = rig.w.Create("FX")->AddComponent<FXManager>();
    fx->m_floatingNumber = &number;
    fx->m_punch = 0.2f;
    fx->m_punchDuration = 0.2f;
    rig.Play();
    SceneObject* character = rig.player->Poses()._character.Get();
    ASSERT_NE(character, nullptr);
    rig.Piece(CurrencyType::MONEY, 10, {20, 0.5f, 0});
    PlaceOn(rig, {20, 0, 0}, 4);
    EXPECT_NE(character->GetTransform().LocalScale(), Vector3(1)) << "punched";
    const auto shown = rig.w->FindAll<FloatingNumber>();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->Owner().GetComponent<Text>()->GetText(), "+10");
    rig.w.Advance(0.5);
    EXPECT_EQ(character->GetTransform().LocalScale(), Vector3(1)) << "back at rest";
}
