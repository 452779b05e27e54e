/*
 * Drives a player's carried stack through a full rig and checks it against the currency store. Two
 * records are compared throughout: the stored amounts, held by the save, and the objects shown on
 * the player's back, with dirt kept apart as pans. Entering play or the menu builds the shown
 * stacks from the store; between those points, stack calls change the display alone, while wallet
 * payments lower both. Stored amounts and display settings are therefore put in place before
 * Play(), and later changes to the store show up at the next MENU state.
 */
#include "tests/game/player/PlayerRig.h"

#include "platform/render/MeshRenderer.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace PlayerTesting;

namespace {

// Currency types from the bottom of the stack to the top. Pans are not among them, so dirt does
// not appear in the result.
std::vector<CurrencyType> Types(const Player& p) {
    std::vector<CurrencyType> out;
    for (const auto& d : p.Stacks().StackTypes())
        out.push_back(d._type);
    return out;
}

// Heights are local to the parent the items hang from, so they stay the same wherever the player
// stands.
std::vector<float> Heights(const Player& p) {
    std::vector<float> out;
    for (const auto& o : p.Stacks().StackObjects())
        out.push_back(o->GetTransform().LocalPosition().y);
    return out;
}

} // namespace

TEST(PlayerStacks, OneCallAddsAllItsItemsAndOnlyLaterCallsAreRefusedAtTheLimit) {
    PlayerRig rig;
    rig.Play();
    Player& p = *rig.player;
    // Eight is below the rig's limit of 10, so the stack stays open for the next call.
    p.Stacks().AddPlayerStack(CurrencyType::NUGGET, 8);
    EXPECT_FALSE(p.Stacks().currencyStackFull);
    // The limit is tested before a call and not per item: at 8 the stack is still open, so all
    // five go in and it ends at 13, three over the limit. The single gold after that is turned
    // away.
    p.Stacks().AddPlayerStack(CurrencyType::NUGGET, 5);
    EXPECT_EQ(p.Stacks().StackObjects().size(), 13u);
    EXPECT_TRUE(p.Stacks().currencyStackFull);
    p.Stacks().AddPlayerStack(CurrencyType::GOLD, 1);
    EXPECT_EQ(p.Stacks().StackObjects().size(), 13u);

    // A payment tick that finds no item of its type must not reopen the full stack.
    p.Stacks().RemoveCurrencyFromStack(CurrencyType::JEWELRY, 1);
    EXPECT_TRUE(p.Stacks().currencyStackFull);
    p.Stacks().AddPlayerStack(CurrencyType::NUGGET, 1);
    EXPECT_EQ(p.Stacks().StackObjects().size(), 13u);
    // Four removed: 9 left, below the limit, open again.
    p.Stacks().RemoveCurrencyFromStack(CurrencyType::NUGGET, 4);
    EXPECT_FALSE(p.Stacks().currencyStackFull);
    EXPECT_EQ(p.Stacks().CurrencyStackBuffer(), 9);

    // Nothing or less shows one item; one pan for dirt.
    for (int n : {0, -3}) {
        const auto before = p.Stacks().StackObjects().size();
        p.Stacks().AddPlayerStack(CurrencyType::GOLD, n);
        EXPECT_EQ(p.Stacks().StackObjects().size(), before + 1) << n;
        // Brings the stack back to 9, so the second pass also starts from an open stack.
        p.Stacks().RemoveCurrencyFromStack(CurrencyType::GOLD, 1);
        p.Stacks().AddPlayerStack(CurrencyType::DIRT, n);
        EXPECT_EQ(p.Stacks().panStackCount(), 1) << n;
        // Without this the second pass would find a pan already there and count 2.
        p.Stacks().RemovePanFromStack();
    }
}

TEST(PlayerStacks, TheLowestItemOfATypeLeavesAndTheOnesAboveCloseTheGap) {
    PlayerRig rig;
    rig.Play();
    Player& p = *rig.player;
    for (CurrencyType t :
         {CurrencyType::NUGGET, CurrencyType::GOLD, CurrencyType::NUGGET, CurrencyType::GOLD})
        p.Stacks().AddPlayerStack(t, 1);
    // Items sit 0.25 apart from height 0. Multiples of 0.25 are exact in binary floating point, so
    // comparing with == is sound here.
    EXPECT_EQ(Heights(p), (std::vector<float>{0, 0.25f, 0.5f, 0.75f}));
    // Index 1 is the lower of the two gold items. The weak reference is taken before the removal,
    // to tell afterwards whether this very object was destroyed or the upper one.
    Weak<SceneObject> firstGold = p.Stacks().StackObjects()[1];
    p.Stacks().RemoveCurrencyFromStack(CurrencyType::GOLD, 1);
    EXPECT_FALSE(firstGold.Exists());
    // Nugget, gold, nugget, gold loses its second entry. The order of the rest is kept, and the
    // former top item drops from 0.75 to 0.5.
    EXPECT_EQ(Types(p),
              (std::vector<CurrencyType>{CurrencyType::NUGGET, CurrencyType::NUGGET, CurrencyType::GOLD}));
    EXPECT_EQ(Heights(p), (std::vector<float>{0, 0.25f, 0.5f}));
    EXPECT_EQ(&p.Stacks().StackObjects()[0]->Parent()->GetTransform(), &p.Stacks()._currencyPos->GetTransform());
}

TEST(PlayerStacks, BuyPartPaysWhatIsStoredAndTakesItOffTheStack) {
    struct Case {
        int stored, asked, paid;
    };
    // The amount paid is the request raised to at least 1 and then cut to what is stored: 0 and -4
    // both pay 1 of 7, 20 pays 7, and an empty store pays 0 even when 5 are asked for.
    const Case cases[] = {{7, 0, 1}, {7, 20, 7}, {7, 3, 3}, {0, 5, 0}, {7, -4, 1}};
    for (const Case& c : cases) {
        PlayerRig rig;
        // Stored before Play(), which builds the shown stack from it. The size check that follows
        // confirms that starting point, so the later difference is the payment's work.
        rig.save->SetPlayerCurrency(CurrencyType::GOLD, c.stored);
        rig.Play();
        EXPECT_EQ(rig.player->Stacks().StackObjects().size(), static_cast<std::size_t>(c.stored));
        EXPECT_EQ(rig.player->Wallet().BuyPart(CurrencyType::GOLD, c.asked), c.paid) << c.stored << " " << c.asked;
        EXPECT_EQ(rig.Stored(CurrencyType::GOLD), c.stored - c.paid);
        EXPECT_EQ(rig.player->Stacks().StackObjects().size(), static_cast<std::size_t>(c.stored - c.paid));
    }
    PlayerRig rig;
    rig.save->SetPlayerCurrency(CurrencyType::NUGGET, 2);
    rig.Play();
    // Each call hands over one unit and returns what it paid. Two nuggets give 1, 1 and then 0,
    // and the haptic count of 2 shows that the empty third call does not pulse.
    EXPECT_EQ(rig.player->Wallet().GiveResource(CurrencyType::NUGGET), 1);
    EXPECT_EQ(rig.player->Wallet().GiveResource(CurrencyType::NUGGET), 1);
    EXPECT_EQ(rig.player->Wallet().GiveResource(CurrencyType::NUGGET), 0);
    EXPECT_EQ(rig.Pulses(HapticType::LightImpact), 2);
    EXPECT_TRUE(rig.player->Stacks().StackObjects().empty());
}

TEST(PlayerStacks, ARebuildShowsTheStoreAndNothingElse) {
    PlayerRig rig;
    rig.save->SetPlayerCurrency(CurrencyType::NUGGET, 2);
    rig.save->SetPlayerCurrency(CurrencyType::GOLD, 1);
    rig.save->SetPlayerCurrency(CurrencyType::DIRT, 2);
    rig.Play();
    Player& p = *rig.player;
    // Two stored dirt leave no trace in the item list; they are counted as pans instead.
    EXPECT_EQ(Types(p),
              (std::vector<CurrencyType>{CurrencyType::NUGGET, CurrencyType::NUGGET, CurrencyType::GOLD}));
    EXPECT_EQ(p.Stacks().panStackCount(), 2);
    EXPECT_TRUE(rig.anim->GetBool("inWater")) << "pans stored: the pan pose";

    // During play the stacks show more than is stored (a display that ran ahead, a station that paid
    // in without touching the stack); the next MENU shows the store again.
    p.Stacks().AddPlayerStack(CurrencyType::JEWELRY, 4);
    p.Stacks().AddPlayerStack(CurrencyType::DIRT, 1);
    rig.save->SetPlayerCurrency(CurrencyType::NUGGET, 1);
    rig.save->SetPlayerCurrency(CurrencyType::DIRT, 0);
    // One nugget and one gold remain in the store, so the item count falls from 7 to 2. With the
    // stored dirt at 0 the three pans go as well, and the pan pose ends with them.
    rig.states->ChangeState(GameState::MENU);
    EXPECT_EQ(Types(p), (std::vector<CurrencyType>{CurrencyType::NUGGET, CurrencyType::GOLD}));
    EXPECT_EQ(p.Stacks().panStackCount(), 0);
    EXPECT_EQ(p.Stacks().CurrencyStackBuffer(), 2);
    EXPECT_FALSE(rig.anim->GetBool("inWater"));
    // Returning to the menu also puts the player at the origin.
    EXPECT_EQ(rig.Where(), Vector3(0));
}

TEST(PlayerStacks, ARebuildFromADamagedStoreEndsWithABoundedStackAndLeavesTheStore) {
    PlayerRig rig;
    rig.save->SetPlayerCurrency(CurrencyType::NUGGET, 4);
    // The largest 32-bit int. One object for each stored unit would exhaust memory, so the rebuild
    // has to stop at a bound.
    rig.save->SetPlayerCurrency(CurrencyType::GOLD, 2147483647);
    rig.save->SetPlayerCurrency(CurrencyType::DIRT, 2147483647);
    rig.Play();
    Player& p = *rig.player;
    // The bound holds for each currency and not for the stack as a whole: the four nuggets are all
    // shown, and the gold adds its own maximum on top of them. Pans are cut by the same constant,
    // counted separately.
    EXPECT_EQ(p.Stacks().StackObjects().size(), 4u + Player::kMostItemsRebuilt);
    EXPECT_TRUE(p.Stacks().currencyStackFull);
    EXPECT_EQ(p.Stacks().panStackCount(), Player::kMostItemsRebuilt);
    EXPECT_EQ(rig.Stored(CurrencyType::GOLD), 2147483647) << "the store is left as it is";
}

TEST(PlayerStacks, PansPosesAndTheDirtLoad) {
    PlayerRig rig;
    rig.Play();
    Player& p = *rig.player;
    p.Poses().SetPanAnim(true);
    // Three pans reach the pan limit, and taking one away is enough to reopen the stack. The pose
    // stays on while a pan is left.
    p.Stacks().AddPlayerStack(CurrencyType::DIRT, 3);
    EXPECT_TRUE(p.Stacks().panStackFull);
    p.Stacks().RemovePanFromStack();
    EXPECT_FALSE(p.Stacks().panStackFull);
    EXPECT_TRUE(rig.anim->GetBool("inWater"));
    p.Stacks().RemovePanFromStack();
    p.Stacks().RemovePanFromStack();
    EXPECT_FALSE(rig.anim->GetBool("inWater")) << "the last pan is gone";
    // A removal with no pan left has no effect; the count stays at 0 instead of going to -1.
    p.Stacks().RemovePanFromStack();
    EXPECT_EQ(p.Stacks().panStackCount(), 0);

    auto* plateMesh = p.Dirt()._plate->AddComponent<MeshRenderer>();
    // The plate's fill is drawn through blend shape 0, so the mesh needs one shape for the weight
    // to be set and read back.
    plateMesh->blendShapes.push_back({});
    p.Dirt()._mesh = {plateMesh};
    // Both setters clamp to 0..100: 130 becomes 100 and -5 becomes 0. The plate value is passed on
    // to the blend shape as its weight.
    p.Dirt().setDirtValue(130);
    p.Dirt().setDirtPlate(-5);
    EXPECT_EQ(p.Dirt().dirtValue(), 100);
    EXPECT_EQ(p.Dirt().dirtPlate(), 0);
    EXPECT_EQ(plateMesh->GetBlendShapeWeight(0), 0);
    // Being in the river shows the plate. The reset hides it again and restores the starting
    // values, which run in opposite directions: dirt value 0, plate 100.
    p.SetPlayerInRiver(true);
    EXPECT_TRUE(p.Dirt()._plate->ActiveSelf());
    p.ResetPlayerSieveMiniGame();
    EXPECT_EQ(p.Dirt().dirtValue(), 0);
    EXPECT_EQ(p.Dirt().dirtPlate(), 100);
    EXPECT_EQ(plateMesh->GetBlendShapeWeight(0), 100);
    EXPECT_FALSE(p.Dirt()._plate->ActiveSelf());

    // In a mini-game the character, its collider and the joystick are away, and the body is kinematic.
    p.miniGame = true;
    // This call reads the miniGame flag and applies it, so the flag has to be set first, both on
    // the way in and on the way out.
    p.SetPlayerInMinigame();
    EXPECT_FALSE(p.Poses()._character->ActiveSelf());
    EXPECT_FALSE(rig.player->Owner().GetComponent<Collider>()->Enabled());
    EXPECT_FALSE(rig.joystick->Owner().ActiveSelf());
    EXPECT_TRUE(rig.body->IsKinematic());
    p.miniGame = false;
    p.SetPlayerInMinigame();
    EXPECT_TRUE(p.Poses()._character->ActiveSelf());
    EXPECT_TRUE(rig.joystick->Owner().ActiveSelf());
    EXPECT_FALSE(rig.body->IsKinematic());

    // Back to the menu from inside a mini-game (a debug restart): the player is itself again.
    p.miniGame = true;
    p.SetPlayerInMinigame();
    // The menu state clears the flag itself and undoes what the mini-game had put away, with no
    // further call to SetPlayerInMinigame().
    rig.states->ChangeState(GameState::MENU);
    EXPECT_FALSE(p.miniGame);
    EXPECT_TRUE(p.Poses()._character->ActiveSelf());
    EXPECT_TRUE(rig.player->Owner().GetComponent<Collider>()->Enabled());
    EXPECT_TRUE(rig.joystick->Owner().ActiveSelf());
    // The body is checked after play has begun again, when the player has to be able to move.
    rig.states->ChangeState(GameState::GAME);
    EXPECT_FALSE(rig.body->IsKinematic());
}

TEST(PlayerStacks, PlayPointsTheOpenTutorialToTheRiverOnlyAtItsFirstStep) {
    {
        PlayerRig rig;
        rig.Play();
        EXPECT_EQ(rig.tuto->tutoStep, 1);
        EXPECT_TRUE(rig.tuto->moveToRiver);
        // Entering GAME again must not advance the tutorial: the step is still 1.
        rig.states->ChangeState(GameState::GAME);
        EXPECT_EQ(rig.tuto->tutoStep, 1);
    }
    // One world at a time: the managers are singletons.
    PlayerRig done;
    // Stepped by hand instead of with Play(), which takes the tutorial to step 1 as shown above.
    // That leaves room to mark it as launched before the first GAME state.
    done.w.Step();
    done.tuto->_alreadyLaunch = true;
    done.states->ChangeState(GameState::GAME);
    EXPECT_EQ(done.tuto->tutoStep, 0);
}

// Past the shown limit the items above it are hidden (still counted and paid from) and the count
// sits at the top of the drawn column; a full stack says MAX; paying back below the limit hides it.
TEST(PlayerStacks, AStackDrawsUpToItsShownLimitWithTheCountOrMaxBesideIt) {
    PlayerRig rig;
    // The display hangs from the same parent as the items, so its local height can be compared
    // directly with theirs.
    SceneObject* display = rig.w.Create("StackCount", rig.player->Stacks()._currencyPos.Get());
    display->GetTransform().SetLocalPosition({0.7f, 0, 0});
    display->SetActive(false);
    auto* text = rig.w.Create("Count", display)->AddComponent<Text>();
    // These fields are set before Play(), so the first build of the stack already uses them.
    PlayerStacks& s = rig.player->Stacks();
    s._shownItemLimit = 4;
    s._countDisplay = display;
    s._countText = text;
    s._countPrefix = "x";
    rig.Play();

    // Counts active objects, each bool adding 0 or 1. Hidden items stay in StackObjects(), which
    // is why this can be less than its size.
    auto drawn = [&] {
        int n = 0;
        for (const auto& o : s.StackObjects())
            n += o->ActiveSelf();
        return n;
    };
    // Each row changes the stack by add or remove, then gives the totals expected afterwards:
    // items held, items drawn, and whether the label shows and with what text.
    struct Case {
        const char* what;
        int add, remove;
        int items, drawn;
        bool shown;
        const char* label;
    };
    // Limit 10 (the rig's), 4 drawn.
    const Case cases[] = {
        {"up to the limit drawn, no label", 3, 0, 3, 3, false, ""},
        {"one past it: the count", 3, 0, 6, 4, true, "x6"},
        {"full: MAX", 5, 0, 11, 4, true, "MAX"},
        {"paid below full: the count again", 0, 2, 9, 4, true, "x9"},
        {"back under the limit: no label", 0, 6, 3, 3, false, ""},
    };
    // The rows share one stack and depend on their order: 3, then 3 + 3 = 6, 6 + 5 = 11, 11 - 2 =
    // 9 and 9 - 6 = 3.
    for (const Case& c : cases) {
        // A zero means that the row skips the call. Passing it on would change the result, as
        // AddPlayerStack() with 0 still adds one item.
        if (c.add) s.AddPlayerStack(CurrencyType::GOLD, c.add);
        if (c.remove) s.RemoveCurrencyFromStack(CurrencyType::GOLD, c.remove);
        EXPECT_EQ(static_cast<int>(s.StackObjects().size()), c.items) << c.what;
        EXPECT_EQ(drawn(), c.drawn) << c.what;
        EXPECT_EQ(display->ActiveSelf(), c.shown) << c.what;
        if (c.shown) {
            EXPECT_EQ(text->GetText(), c.label) << c.what;
            // Four drawn items at 0.25 each put the label at 1.0, however many are hidden above.
            // Its x stays at the 0.7 set at the start, so only the height is moved.
            EXPECT_FLOAT_EQ(display->GetTransform().LocalPosition().y, 0.25f * static_cast<float>(c.drawn))
                << c.what;
            EXPECT_FLOAT_EQ(display->GetTransform().LocalPosition().x, 0.7f) << c.what;
        }
    }
    // The lowest items are the drawn ones, whatever left from below.
    s.AddPlayerStack(CurrencyType::NUGGET, 3);
    // Three gold and three nuggets become two and three. The nugget at index 4 was hidden; it
    // slides to index 3 and has to be switched on.
    s.RemoveCurrencyFromStack(CurrencyType::GOLD, 1);
    for (std::size_t i = 0; i < s.StackObjects().size(); ++i)
        EXPECT_EQ(s.StackObjects()[i]->ActiveSelf(), i < 4u) << i;
}
