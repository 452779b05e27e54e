/*
 * Checks how injected touches, keys and focus changes turn into the input state the game reads.
 * Events are injected between frames, and w.Step() makes them visible, so each check follows a
 * step. A finger shows at most one phase per frame; when several changes arrive at once, the later
 * ones wait for the following frames.
 */
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Engine::Testing;

TEST(Input, OneFingerGoesThroughThePhasesAFingerProduces) {
    TestWorld w;
    Input& in = w->GetInput();
    struct Frame {
        std::function<void()> inject;
        TouchPhase phase;
        Vector2 delta;
    };
    const std::vector<Frame> frames = {
        {[&] {
             // The delta is measured from the previous frame's position, so the later move from
             // (10, 10) to (15, 12) gives (5, 2), and a frame with no new event gives zero.
             w.TouchDown({10, 10});
         },
         TouchPhase::Began,
         {0, 0}},
        {[] {}, TouchPhase::Stationary, {0, 0}},
        {[&] {
             w.TouchMove({15, 12});
         },
         TouchPhase::Moved,
         {5, 2}},
        {[&] { w.TouchUp(); }, TouchPhase::Ended, {0, 0}},
    };
    for (std::size_t i = 0; i < frames.size(); ++i) {
        frames[i].inject();
        w.Step();
        // An ASSERT, because the lines below read touch 0. The count is still 1 on the Ended frame
        // and drops to 0 a frame later.
        ASSERT_EQ(in.TouchCount(), 1) << "frame " << i;
        EXPECT_EQ(in.GetTouch(0).phase, frames[i].phase) << "frame " << i;
        EXPECT_EQ(in.GetTouch(0).deltaPosition, frames[i].delta) << "frame " << i;
    }
    w.Step();
    EXPECT_EQ(in.TouchCount(), 0);
}

TEST(Input, ATouchLiftedInTheFrameItBeganEndsOnTheNextFrame) {
    TestWorld w;
    Input& in = w->GetInput();
    w.TouchDown({1, 1});
    w.TouchUp();
    w.Step();
    ASSERT_EQ(in.TouchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
    // Touch also drives mouse button 0: down on the Began frame, up on the Ended frame.
    EXPECT_TRUE(in.GetMouseButtonDown(0));
    w.Step();
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(in.GetMouseButtonUp(0));
}

TEST(Input, KeysReportDownHeldAndUp) {
    TestWorld w;
    Input& in = w->GetInput();
    in.InjectKey("w", true);
    w.Step();
    EXPECT_TRUE(in.GetKeyDown("w") && in.GetKey("w"));
    w.Step();
    // GetKeyDown holds for one frame only, GetKey for as long as the key is held.
    EXPECT_TRUE(!in.GetKeyDown("w") && in.GetKey("w"));
    in.InjectKey("w", false);
    w.Step();
    EXPECT_TRUE(in.GetKeyUp("w") && !in.GetKey("w"));
}

TEST(Input, FocusLossCancelsTouches) {
    TestWorld w;
    w.TouchDown({5, 5});
    w.Step();
    w->SetFocus(false);
    w.Step();
    ASSERT_EQ(w->GetInput().TouchCount(), 1);
    // The cancelled touch is reported for one frame, so the game can react, and is gone on the
    // next.
    EXPECT_EQ(w->GetInput().GetTouch(0).phase, TouchPhase::Canceled);
    w.Step();
    EXPECT_EQ(w->GetInput().TouchCount(), 0);
}

TEST(Input, AFingerLiftedAndPutDownInOneFrameEndsBeforeItBeginsAgain) {
    struct Case {
        const char* name;
        bool downEarlier; // the first touch began on an earlier frame
        std::vector<TouchPhase> expected;
    };
    const std::vector<Case> cases = {
        {"held touch", true, {TouchPhase::Ended, TouchPhase::Began, TouchPhase::Stationary}},
        {"touch that began this frame", false, {TouchPhase::Began, TouchPhase::Ended, TouchPhase::Began}},
    };
    for (const Case& c : cases) {
        TestWorld w;
        Input& in = w->GetInput();
        w.TouchDown({1, 1});
        // This step decides the case. With it, Began has already been seen and the queue starts at
        // Ended; without it, all three changes wait and come out over three frames.
        if (c.downEarlier) w.Step();
        w.TouchUp();
        w.TouchDown({7, 7});
        std::vector<TouchPhase> phases;
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            w.Step();
            ASSERT_EQ(in.TouchCount(), 1) << c.name;
            phases.push_back(in.GetTouch(0).phase);
        }
        EXPECT_EQ(phases, c.expected) << c.name;
        // The first touch was at (1, 1), so this tells the second touch from the first.
        EXPECT_EQ(in.GetTouch(0).position, Vector2(7, 7)) << c.name;
    }
}
