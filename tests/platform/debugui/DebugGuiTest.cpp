// The debug overlay without a GL context: rich text, and widgets that answer the fingers they claim.
#include "tests/support/TestWorld.h"

#include "platform/debugui/DebugGui.h"
#include "platform/debugui/DebugGuiSystem.h"
#include "platform/debugui/RichText.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Engine::Testing;

namespace {

TEST(RichText, TagsSetSizeBoldnessColourAndPictures) {
    // One string covers nested tags, a line break, a sprite, square brackets and a stray "<". Each
    // change of style starts a new run, and the line break and the sprite are runs of their own,
    // which makes seven.
    const auto runs = ParseRichText("<size=9>Class </size><size=15.75><b>UAHand</b></size>\n"
                                    "<sprite name=warning> [9:5:3] <color=#808080>grey</color> a<b");
    ASSERT_EQ(runs.size(), 7u);
    EXPECT_EQ(runs[0].text, "Class ");
    EXPECT_EQ(runs[0].size, 9.0f);
    EXPECT_FALSE(runs[0].bold);
    EXPECT_EQ(runs[1].text, "UAHand");
    EXPECT_EQ(runs[1].size, 15.75f);
    EXPECT_TRUE(runs[1].bold);
    EXPECT_TRUE(runs[2].lineBreak);
    EXPECT_EQ(runs[3].sprite, "warning");
    EXPECT_EQ(runs[4].text, " [9:5:3] ");
    // Once the size tag is closed the run carries no size at all, rather than the last one used.
    EXPECT_FALSE(runs[4].size.has_value());
    EXPECT_EQ(runs[5].text, "grey");
    ASSERT_TRUE(runs[5].color.has_value());
    EXPECT_NEAR(runs[5].color->r, 128 / 255.0f, 1e-6);
    EXPECT_EQ(runs[6].text, " a<b") << "a tag that never closes is text";
    // Known tags vanish from the plain text, while a tag with an unknown name is kept as written.
    EXPECT_EQ(PlainText("<size=12>x</size><unknown>y"), "x<unknown>y");
}

class Overlay : public ::testing::Test {
protected:
    // Members are built in declaration order, so w must stay declared above gui, which is a
    // reference into its world.
    Overlay() : gui(w->AddSystem<DebugGuiSystem>(w.world())) {
        gui.AddDrawer(
            [this] {
                // When Begin returns false the drawer leaves at once, without calling End.
                if (!DebugGui::Begin("panel", Rect{100, 100, 200, 100}, {0, 0, 0, 1}, false)) return;
                if (DebugGui::Button("Press", {150, 60}, {0.2f, 0.4f, 0.8f, 1}, 20)) ++presses;
                DebugGui::End();
            },
            this);
    }
    TestWorld w;
    DebugGuiSystem& gui;
    int presses = 0;
};

TEST_F(Overlay, AFingerOnAWindowIsTheOverlaysAndPressesItsButton) {
    w.Step(); // the first frame lays the window out
    ASSERT_EQ(gui.WindowRects().size(), 1u);
    EXPECT_EQ(gui.WindowRects()[0], (Rect{100, 100, 200, 100}));
    EXPECT_TRUE(gui.Covers({150, 150}));
    EXPECT_FALSE(gui.Covers({50, 150}));

    // The button sits at the window's top left, inside its padding.
    w.TouchDown({140, 180});
    w.Step();
    // The press lands inside the panel, 40 units from its left edge and 20 from its edge at y =
    // 200.
    EXPECT_EQ(w->GetInput().TouchCount(), 0) << "the game does not see a finger on the overlay";
    EXPECT_EQ(w->GetInput().Claimed().size(), 1u);
    w.TouchUp();
    w.Step();
    EXPECT_EQ(presses, 1);
    w.Step();
    // The claim outlasts the release by one frame, so it is checked after a further step.
    EXPECT_TRUE(w->GetInput().Claimed().empty());

    // A finger elsewhere is the game's, even when it then moves over the window.
    w.TouchDown({20, 20});
    w.Step();
    EXPECT_EQ(w->GetInput().TouchCount(), 1);
    // Ownership is settled where the finger goes down: this is the very point that pressed the
    // button before, yet the touch stays with the game.
    w.TouchMove({140, 180});
    w.Step();
    EXPECT_EQ(w->GetInput().TouchCount(), 1);
    w.TouchUp();
    w.Step(2);
    EXPECT_EQ(presses, 1);
}

TEST_F(Overlay, WithoutItsDrawersItCoversNothing) {
    w.Step();
    gui.RemoveDrawers(this);
    w.Step();
    EXPECT_TRUE(gui.WindowRects().empty());
    // This point was covered while the panel was drawn, so the game seeing the touch shows that
    // the old rectangle is gone.
    w.TouchDown({150, 150});
    w.Step();
    EXPECT_EQ(w->GetInput().TouchCount(), 1);
}

} // namespace
