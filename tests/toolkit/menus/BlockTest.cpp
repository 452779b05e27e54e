/*
 * Checks the manager's block count and the full-screen blocker object that follows it. The count
 * is driven first by hand, then by menu transitions that take a block when they start and give it
 * back when they end or are interrupted, and last by a real tap on a button beneath the blocker.
 * Each case runs in its own MenuWorld, so counts start from zero.
 */
#include "tests/toolkit/menus/MenuTestSupport.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "toolkit/menus/Fade.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Engine::Testing;
using VorplexTools::Menus::Fade;

TEST(MenuBlocking, TheBlockerIsUpExactlyWhileTheCountIsAboveZero) {
    MenuWorld m;
    SceneObject* blocker = m.manager->Blocker();
    ASSERT_TRUE(blocker);
    EXPECT_EQ(blocker->Name(), "Blocker");
    EXPECT_EQ(blocker->Parent(), m.root);
    EXPECT_EQ(blocker->GetComponent<Canvas>()->sortingOrder, 999999);
    EXPECT_FALSE(blocker->ActiveSelf());

    // Blocks add up: two blocks and one unblock leave a count of 1, so the blocker stays up.
    m.manager->Block();
    m.manager->Block();
    m.manager->Unblock();
    EXPECT_TRUE(m.manager->IsBlocked());
    EXPECT_TRUE(blocker->ActiveSelf());
    m.manager->Unblock(true);
    EXPECT_EQ(m.manager->BlockCount(), 0);
    EXPECT_FALSE(blocker->ActiveSelf());
    // Surplus unblocks stop at zero. If they went to -2, the next Block would only reach -1 and
    // the blocker would stay down.
    m.manager->Unblock();
    m.manager->Unblock();
    EXPECT_EQ(m.manager->BlockCount(), 0);
    m.manager->Block();
    EXPECT_TRUE(m.manager->IsBlocked()); // one block after too many unblocks still counts
}

TEST(MenuBlocking, TransitionsBlockWhileTheyRunAndAStoppedOneGivesItsBlockBack) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas below cannot capture and must get the world and
        // the fade as arguments.
        void (*run)(MenuWorld& m, Fade& fade);
        int duringCount;
    };
    const Case cases[] = {
        {"show", [](MenuWorld& m, Fade& f) { m.Menu("Main").Show({}, false, &f); }, 1},
        {"show without auto-block", [](MenuWorld& m, Fade& f) { m.Menu("Main").Show({}, false, &f, false); },
         0},
        {"hide during the show",
         [](MenuWorld& m, Fade& f) {
             // The hide stops the show, whose block is returned as the hide takes its own: the
             // count is 1, not 2.
             m.Menu("Main").Show({}, false, &f);
             m.Menu("Main").Hide({}, &f);
         },
         1},
        {"show closing the others on a menu that is itself shown",
         [](MenuWorld& m, Fade& f) {
             m.manager->transitionOut = &f;
             m.Menu("Shop").ShowImmediately();
             m.Menu("Shop").Show({}, true, &f); // the close step starts a hide on Shop, which its show stops
         },
         1},
        // A transition that ends inside Play and whose callback starts the next one on the same menu:
        // the next one owns its block, and interrupting it gives the block back.
        {"instant show whose callback hides, then a show during the hide",
         [](MenuWorld& m, Fade& f) {
             static Fade instant(0, 0, 1);
             // The zero-length show ends inside this call, so its callback has already started the
             // hide when the next line interrupts it.
             m.Menu("Main").Show([&m, &f] { m.Menu("Main").Hide({}, &f); }, false, &instant);
             m.Menu("Main").Show({}, false, &f);
         },
         1},
        {"instant hide whose callback shows, then a hide during the show",
         [](MenuWorld& m, Fade& f) {
             static Fade instant(0, 0, 1);
             m.Menu("Main").ShowImmediately();
             m.Menu("Main").Hide([&m, &f] { m.Menu("Main").Show({}, false, &f); }, &instant);
             m.Menu("Main").Hide({}, &f);
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MenuWorld m({{"Main"}, {"Shop"}});
        Fade fade(0.5f, 0, 1);
        c.run(m, fade);
        EXPECT_EQ(m.manager->BlockCount(), c.duringCount);
        EXPECT_EQ(m.manager->Blocker()->ActiveSelf(), c.duringCount > 0);
        // Runs well past the half-second fade; a count still above zero here would be a block that
        // was never given back.
        m.w.Advance(1);
        EXPECT_EQ(m.manager->BlockCount(), 0);
        EXPECT_FALSE(m.manager->Blocker()->ActiveSelf());
    }
}

TEST(MenuBlocking, TheBlockerCatchesTouchesWhileATransitionRuns) {
    MenuWorld m({{"Main"}});
    SceneObject* bodyObject = &m.Menu("Main").Body()->Owner();
    SceneObject* play = m.w.Create("Play", bodyObject);
    RectTransform::Of(*play).SetSizeDelta({200, 100});
    play->AddComponent<Image>();
    auto* button = play->AddComponent<Button>();
    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });

    Fade fade(1, 0, 1);
    m.Menu("Main").Show({}, false, &fade);
    Vector2 centre{};
    ASSERT_TRUE(UISystem::ScreenCentreOf(m.w.world(), "Main/Body/Play", centre));
    EXPECT_EQ(centre, Vector2(500, 1000));
    // The blocker's high sorting order puts its image in front of the button at the same point.
    EXPECT_EQ(m.ui->Raycast(centre), m.manager->Blocker()->GetComponent<Image>());
    m.w.Tap(centre);
    EXPECT_EQ(clicks, 0);
    // The one-second fade ends here and takes the blocker down, so the same tap now reaches the
    // button.
    m.w.Advance(1);
    m.w.Tap(centre);
    EXPECT_EQ(clicks, 1);
}
