// The window drawn through the debug overlay without a GL context: the corner button opens it, and
// fingers on it stay away from the game.
#include "tests/toolkit/inspector/InspectorFixture.h"

#include "platform/debugui/DebugGuiSystem.h"

#include <gtest/gtest.h>

using namespace InspectorTesting;

namespace {

class View : public InspectorTest {
protected:
    // The base class is constructed first, so the world already exists when the overlay system is
    // added to it.
    View() : overlay(w->AddSystem<Engine::DebugGuiSystem>(w.world())) {}
    // Press and release each get a frame of their own, so the overlay sees both.
    void Tap(Engine::Vector2 p) {
        w.TouchDown(p);
        w.Step();
        w.TouchUp();
        w.Step();
    }
    Engine::DebugGuiSystem& overlay;
};

TEST_F(View, TheCornerButtonOpensTheWindowAndItsFingersAreNotTheGames) {
    AddGadget();
    auto& gui = Window();
    w.Step();
    ASSERT_EQ(overlay.WindowRects().size(), 1u) << "closed, only the corner button shows";
    const Engine::Rect corner = overlay.WindowRects()[0];
    EXPECT_GT(corner.x, 400);
    EXPECT_GT(corner.y, 1000);
    Tap({corner.x + corner.width / 2, corner.y + corner.height / 2});
    EXPECT_TRUE(gui.shown);
    // One more frame lets the overlay draw the opened window before its rectangles are counted.
    w.Step();
    EXPECT_GE(overlay.WindowRects().size(), 3u) << "corner, header and content";
    EXPECT_TRUE(overlay.Covers({270, 600}));

    // The point lies inside the open window, so the touch must not reach the game's input.
    w.TouchDown({270, 600});
    w.Step();
    EXPECT_EQ(w->GetInput().TouchCount(), 0);
    w.TouchUp();
    w.Step();

    Tap({corner.x + corner.width / 2, corner.y + corner.height / 2});
    EXPECT_FALSE(gui.shown);
    w.Step();
    // The same point as before, now with the window closed: only the window's state can explain
    // the different touch count.
    w.TouchDown({270, 600});
    w.Step();
    EXPECT_EQ(w->GetInput().TouchCount(), 1) << "a closed window lets the game have the screen";
}

} // namespace
