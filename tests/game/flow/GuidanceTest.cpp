#include "tests/game/flow/GameScene.h"

#include "game/flow/LocationLabel.h"
#include "game/flow/NeedsLabel.h"
#include "game/flow/WinCard.h"
#include "game/liveops/ArrowTuto.h"
#include "game/liveops/GoalLine.h"
#include "game/player/Player.h"
#include "game/stations/GoalPointer.h"

#include "platform/camera/Camera.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace GameFlowTests;

namespace {
template <typename T> T& Only(GameScene& g) {
    T* found = g.w->FindFirst<T>();
    EXPECT_NE(found, nullptr);
    return *found;
}
} // namespace

// The menu names the location the play button starts; the card names the one won, what comes next,
// and, past the last location, that the later ones repeat.
TEST(Guidance, TheMenuAndTheWinCardNameTheLocations) {
    struct Case {
        int level;
        std::string menu, title, next, repeat;
    };
    const std::string repeat = "Every location is done: locations 2 to 3 now repeat.";
    const Case cases[] = {
        {0, "LOCATION 1", "LOCATION 1 COMPLETE", "location 2", ""},
        {1, "LOCATION 2", "LOCATION 2 COMPLETE", "location 3", ""},
        {2, "LOCATION 3", "LOCATION 3 COMPLETE", "location 2", repeat},
        {3, "LOCATION 2 AGAIN", "LOCATION 2 COMPLETE", "location 3", ""},
        {4, "LOCATION 3 AGAIN", "LOCATION 3 COMPLETE", "location 2", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        GameScene g([&](PreferenceStore& s) { s.SetInt("Level", c.level); });
        LocationLabel& label = Only<LocationLabel>(g);
        EXPECT_EQ(label.Owner().GetComponent<Text>()->GetText(), c.menu);
        g.Click("MainMenu/Body/Play");
        g.Settle();
        g.Game().CompleteLevel(true);
        g.Settle();
        WinCard* card = g.w->FindFirst<WinCard>();
        ASSERT_NE(card, nullptr) << "the card shows";
        EXPECT_EQ(card->_title->GetText(), c.title);
        EXPECT_EQ(card->_repeat->GetText(), c.repeat);
        EXPECT_EQ(card->_next->GetText().rfind("Next, " + c.next + ": ", 0), 0u) << card->_next->GetText();
        const char* after[] = {"LOCATION 2", "LOCATION 3", "LOCATION 2 AGAIN", "LOCATION 3 AGAIN", "LOCATION 2 AGAIN"};
        EXPECT_EQ(label.Owner().GetComponent<Text>()->GetText(), after[c.level]) << "the menu under the card";
    }
}

// On a first play the river arrow stands over the river where the player would reach it, the goal
// line shows in play only, and the edge pointer shows exactly while that arrow is off the screen.
TEST(Guidance, TheRiverArrowThePointerAndTheGoalLineOnAFirstPlay) {
    GameScene g;
    GoalLine& line = Only<GoalLine>(g);
    EXPECT_FALSE(line.Showing()) << "nothing in the menu";
    g.Click("MainMenu/Body/Play");
    g.Settle();
    EXPECT_TRUE(line.Showing());
    EXPECT_EQ(line.Goal(), "Walk into the river");
    SceneObject* arrow = g.Tuto()._riverArrow.Get();
    ASSERT_TRUE(arrow && arrow->ActiveInHierarchy());
    SceneObject* river = ArrowTuto::FindByComponent(g.w.world(), "River");
    ASSERT_NE(river, nullptr);
    const auto* box = river->GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    const Vector3 at = arrow->GetTransform().Position();
    const Vector3 centre = river->GetTransform().Position() + box->center * river->GetTransform().LossyScale();
    const Vector3 half = box->size * river->GetTransform().LossyScale() * 0.5f;
    EXPECT_LE(std::abs(at.x - centre.x), std::abs(half.x) + 1e-3f);
    EXPECT_LE(std::abs(at.z - centre.z), std::abs(half.z) + 1e-3f);
    EXPECT_GT(at.y, river->GetTransform().Position().y);
    // Its nearest edge faces the player at the start.
    const Vector3 player = Player::Instance()->GetTransform().Position();
    EXPECT_NEAR(std::abs(at.x - player.x), std::abs(centre.x - player.x) - std::abs(half.x), 1e-3f);

    GoalPointer& pointer = Only<GoalPointer>(g);
    const Vector3 screen = Camera::Main()->WorldToScreenPoint(at);
    const bool off = screen.z <= 0 || screen.x < 0 || screen.y < 0 || screen.x > 540 || screen.y > 1170;
    EXPECT_EQ(pointer.Pointing(), off);

    g.State().ChangeState(GameState::MENU);
    g.Settle();
    EXPECT_FALSE(line.Showing());
    EXPECT_FALSE(pointer.Pointing());
}

// After the tutorial the pointer goes to what the player can pay: the stage coach first (once the
// spot it stands on is bought), then the table's tier, then the nearest open spot; with nothing
// affordable it points nowhere and the goal line asks for what the tier on sale takes (money once
// the table is bought out).
TEST(Guidance, AfterTheTutorialThePointerGoesToTheNextAffordablePayment) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, int>> held;
        std::string goal;
        bool pointed;
    };
    const Case cases[] = {
        {"nothing held, the bars tier on sale", {}, "Melt gold bars for the table's tier", false},
        {"nothing held, the money tier on sale", {{"PlayerLevel", 2}}, "Sell nuggets or gold for money", false},
        {"nothing held, the jewelry tier on sale", {{"PlayerLevel", 3}}, "Turn gold bars into jewelry for the tier",
         false},
        {"nothing held, the table bought out", {{"PlayerLevel", 6}}, "Sell nuggets or gold for money", false},
        {"the coach's price, its spot bought",
         {{"PlayerMoney", 10000}, {"PlayerGolds", 100}, {"UnlockCoach", 1}},
         "Pay the stage coach to win",
         true},
        {"a tier's price", {{"PlayerGolds", 100}}, "Buy the next tier at the table", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameScene g([&](PreferenceStore& s) {
            s.SetInt("AlreadyLaunch", 1);
            for (const auto& [key, amount] : c.held)
                s.SetInt(key, amount);
        });
        g.Click("MainMenu/Body/Play");
        g.Settle();
        GoalPointer& pointer = Only<GoalPointer>(g);
        const auto goal = pointer.Current();
        EXPECT_EQ(goal.has_value(), c.pointed);
        EXPECT_EQ(Only<GoalLine>(g).Goal(), c.goal);
    }
}

// A station that cannot start says what it needs over itself; the label's text follows its data.
TEST(Guidance, TheNeedsLabelSaysTheAmountAndTheResource) {
    GameScene g;
    SceneObject* station = g.Create("Station");
    NeedsLabel::Show(*station, CurrencyType::NUGGET, 5);
    NeedsLabel* label = NeedsLabel::Of(*station);
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->Owner().ActiveSelf());
    EXPECT_EQ(label->_text->GetText(), "needs 5 nuggets");
    NeedsLabel::Show(*station, CurrencyType::DIRT, 0);
    EXPECT_EQ(NeedsLabel::Of(*station), label) << "made once";
    EXPECT_EQ(label->_text->GetText(), "needs dirt: walk through the river");
    NeedsLabel::Hide(*station);
    EXPECT_FALSE(label->Owner().ActiveSelf());
}
