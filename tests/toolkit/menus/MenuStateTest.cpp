/*
 * Drives menus through showing and hiding and checks their state, callbacks, hook order and canvas
 * group alpha, then the manager's work across menus: lookup, hiding all, closing others, invisible
 * mode and replacement. Time moves only through the world's Advance, so a fade of known length can
 * be caught half-way and its alpha predicted. Fades are passed by pointer, either in the call or
 * as a menu's or the manager's default, and belong to the test.
 */
#include "tests/toolkit/menus/MenuTestSupport.h"

#include "platform/base/Log.h"
#include "toolkit/menus/Fade.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Engine::Testing;
using VorplexTools::Menus::Fade;
using VorplexTools::Menus::Menu;
using States = Menu::States;

namespace {

// Used as an index into the table of operation names below, so both must keep the same order.
enum class Op { Show, Hide, ShowImmediately, HideImmediately };

// Puts the menu into `from`: a fresh menu outside the manager for NotInit, and half-way through a
// one-second fade for the two states under way.
LoggingMenu& Prepare(MenuWorld& m, States from, Fade& slow) {
    // Handled apart because a menu made by MenuWorld's constructor is already registered, and
    // registration shows or hides it. MakeMenu alone leaves it NotInit.
    if (from == States::NotInit) {
        LoggingMenu* fresh = m.MakeMenu({"Fresh"});
        EXPECT_EQ(fresh->State(), States::NotInit);
        return *fresh;
    }
    LoggingMenu& menu = m.Menu("Main");
    switch (from) {
    case States::Hidden:
        break;
    case States::Shown:
        menu.ShowImmediately();
        break;
    case States::Show:
        menu.Show({}, false, &slow);
        break;
    case States::Hide:
        // A hide needs a shown menu to run its transition: on a hidden one it would end at once
        // and never reach the Hide state.
        menu.ShowImmediately();
        menu.Hide({}, &slow);
        break;
    case States::NotInit:
        break;
    }
    // Half of the one-second fade, so Show and Hide are still under way; the settled states are
    // not affected.
    m.w.Advance(0.5);
    EXPECT_EQ(menu.State(), from);
    return menu;
}

} // namespace

TEST(MenuStates, TransitionsBetweenTheFiveStates) {
    // "now" is read straight after the operation and "later" two seconds on, when the transitions
    // have ended.
    struct Case {
        States from;
        Op op;
        bool withTransition;
        States now;
        int callbacksNow;
        States later;
        int callbacksLater;
    };
    // Asking for the state a menu already rests in runs the callback at once: Show on Shown gives
    // 1. Asking for the transition already running is ignored and its callback dropped: Show
    // during Show ends in Shown with 0 callbacks. The opposite request interrupts, so Hide during
    // Show ends in Hidden with 1.
    const Case cases[] = {
        {States::NotInit, Op::Show, true, States::Show, 0, States::Shown, 1},
        {States::Hidden, Op::Show, true, States::Show, 0, States::Shown, 1},
        {States::Hide, Op::Show, true, States::Show, 0, States::Shown, 1},
        {States::NotInit, Op::Show, false, States::Shown, 1, States::Shown, 1},
        {States::Hidden, Op::Show, false, States::Shown, 1, States::Shown, 1},
        {States::Hide, Op::Show, false, States::Shown, 1, States::Shown, 1},
        {States::Shown, Op::Show, true, States::Shown, 1, States::Shown, 1},
        {States::Show, Op::Show, true, States::Show, 0, States::Shown, 0},
        {States::Shown, Op::Hide, true, States::Hide, 0, States::Hidden, 1},
        {States::Show, Op::Hide, true, States::Hide, 0, States::Hidden, 1},
        {States::NotInit, Op::Hide, true, States::Hide, 0, States::Hidden, 1},
        {States::Shown, Op::Hide, false, States::Hidden, 1, States::Hidden, 1},
        {States::Show, Op::Hide, false, States::Hidden, 1, States::Hidden, 1},
        {States::Hidden, Op::Hide, true, States::Hidden, 1, States::Hidden, 1},
        {States::Hide, Op::Hide, true, States::Hide, 0, States::Hidden, 0},
        {States::Hide, Op::ShowImmediately, false, States::Shown, 1, States::Shown, 1},
        {States::NotInit, Op::ShowImmediately, false, States::Shown, 1, States::Shown, 1},
        {States::Show, Op::HideImmediately, false, States::Hidden, 1, States::Hidden, 1},
        {States::Shown, Op::HideImmediately, false, States::Hidden, 1, States::Hidden, 1},
    };
    // Indexed by the numeric value of the state, so the order must be that of the enumerators.
    const char* names[] = {"NotInit", "Hidden", "Hide", "Shown", "Show"};
    const char* ops[] = {"Show", "Hide", "ShowImmediately", "HideImmediately"};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(names[static_cast<int>(c.from)]) + " " + ops[static_cast<int>(c.op)] +
                     (c.withTransition ? " with a transition" : ""));
        MenuWorld m;
        Fade slow(1, 0, 1);
        Fade quick(0.25f, 0, 1);
        LoggingMenu& menu = Prepare(m, c.from, slow);
        // Counts only the operation under test, since Prepare passes empty callbacks.
        int callbacks = 0;
        auto cb = [&] { ++callbacks; };
        // Null falls back to the menu's and then the manager's transition; this test sets neither,
        // and the rows without a transition expect the call to finish at once.
        Fade* t = c.withTransition ? &quick : nullptr;
        switch (c.op) {
        case Op::Show:
            menu.Show(cb, false, t);
            break;
        case Op::Hide:
            menu.Hide(cb, t);
            break;
        case Op::ShowImmediately:
            menu.ShowImmediately(cb);
            break;
        case Op::HideImmediately:
            menu.HideImmediately(cb);
            break;
        }
        EXPECT_EQ(menu.State(), c.now);
        EXPECT_EQ(callbacks, c.callbacksNow);
        m.w.Advance(2);
        EXPECT_EQ(menu.State(), c.later);
        EXPECT_EQ(callbacks, c.callbacksLater);
        EXPECT_EQ(menu.Owner().ActiveSelf(), menu.IsDisplayed());
        // Interrupted or not, the transitions must have returned their blocks by now.
        EXPECT_EQ(m.manager->BlockCount(), 0);
    }
}

TEST(MenuStates, RegistrationShowsOrHidesEachMenu) {
    MenuWorld m({{"Main", true}, {"Shop", false}});
    Log log;
    EXPECT_EQ(m.Menu("Main").State(), States::Shown);
    EXPECT_TRUE(m.Menu("Main").Owner().ActiveSelf());
    EXPECT_EQ(m.Menu("Shop").State(), States::Hidden);
    EXPECT_FALSE(m.Menu("Shop").Owner().ActiveSelf());
    // Menus are listed in the order they were given to the world.
    EXPECT_EQ(m.manager->MenusAsList(), (std::vector<Menu*>{&m.Menu("Main"), &m.Menu("Shop")}));
    EXPECT_EQ(m.manager->DisplayedMenus(), (std::vector<Menu*>{&m.Menu("Main")}));
    EXPECT_EQ(m.manager->HiddenOrAlmostMenus(), (std::vector<Menu*>{&m.Menu("Shop")}));
    EXPECT_EQ(m.manager->GetMenu<LoggingMenu>(), &m.Menu("Main"));
}

// The two directions differ: a show runs the callback before its end hook and event, a hide after
// them. A show with a transition also calls its start hook while the object is still inactive,
// whereas an immediate show activates it first.
TEST(MenuStates, HooksEventsAndCallbacksRunInTheirAsymmetricOrders) {
    struct Case {
        const char* name;
        void (*run)(LoggingMenu& menu, Fade* fade);
        Log expected;
    };
    const Case cases[] = {
        {"show with a transition: start hook before the object is active, callback before the end hook",
         [](LoggingMenu& menu, Fade* f) { menu.Show(menu.Callback(), false, f); },
         {"ShowStart(inactive)", "ShowStartEvent", "callback", "ShowEnd", "ShowEndEvent"}},
        {"immediate show: the object is active first",
         [](LoggingMenu& menu, Fade*) { menu.ShowImmediately(menu.Callback()); },
         {"ShowStart(active)", "ShowStartEvent", "callback", "ShowEnd", "ShowEndEvent"}},
        {"hide with a transition: callback after the end hook and event",
         [](LoggingMenu& menu, Fade* f) {
             menu.ShowImmediately();
             // Drops the entries of the preparatory show, so only the hide's are compared.
             menu.log->clear();
             menu.Hide(menu.Callback(), f);
         },
         {"HideStart", "HideStartEvent", "HideEnd", "HideEndEvent", "callback"}},
        {"immediate hide",
         [](LoggingMenu& menu, Fade*) {
             menu.ShowImmediately();
             menu.log->clear();
             menu.HideImmediately(menu.Callback());
         },
         {"HideStart", "HideStartEvent", "HideEnd", "HideEndEvent", "callback"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MenuWorld m;
        Log log;
        LoggingMenu& menu = m.Menu("Main");
        // Attached after the world is built, so the hooks run by registration are not in the log.
        menu.log = &log;
        menu.Listen();
        Fade fade(0.25f, 0, 1);
        c.run(menu, &fade);
        m.w.Advance(1);
        EXPECT_EQ(log, c.expected);
    }
}

TEST(MenuStates, TheArgumentWinsOverTheMenusTransitionWhichWinsOverTheManagers) {
    // Zero-length fades finish inside Show, and their different end values tell which one was
    // used.
    Fade managers(0, 0, 0.3f), menus(0, 0, 0.6f), argument(0, 0, 0.9f);
    struct Case {
        const char* name;
        bool onMenu, inCall;
        float alpha;
    };
    // Each row adds a source and keeps the earlier ones: in the last all three are set and 0.9
    // must win.
    const Case cases[] = {{"the manager's default", false, false, 0.3f},
                          {"the menu's own", true, false, 0.6f},
                          {"the argument", true, true, 0.9f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MenuWorld m;
        m.manager->transitionIn = &managers;
        LoggingMenu& menu = m.Menu("Main");
        if (c.onMenu) menu.transitionIn = &menus;
        menu.Show({}, false, c.inCall ? &argument : nullptr);
        EXPECT_FLOAT_EQ(m.Group("Main").Alpha(), c.alpha);
    }
}

TEST(MenuStates, AHiddenBodyRestsAtTheHideTransitionsStartValues) {
    MenuWorld m({{"Main", true}});
    Fade out(0.25f, 1, 0);
    m.Menu("Main").Hide({}, &out);
    m.w.Advance(0.125);
    // Half of the quarter-second fade from 1 to 0.
    EXPECT_FLOAT_EQ(m.Group("Main").Alpha(), 0.5f);
    m.w.Advance(0.25);
    EXPECT_EQ(m.Menu("Main").State(), States::Hidden);
    // The fade reached 0, then the alpha went back to its start value of 1. The inactive object
    // keeps the menu out of sight, and a later show without a fade does not find a transparent
    // body.
    EXPECT_FLOAT_EQ(m.Group("Main").Alpha(), 1.0f);
}

TEST(MenuStates, ASecondTransitionStopsTheFirstWithoutItsEndValuesOrCallback) {
    MenuWorld m;
    // The ranges differ so that the alpha tells which fade is writing: the show would head for 1,
    // the hide stays between 0.4 and 0.2.
    Fade in(1, 0, 1), out(1, 0.4f, 0.2f);
    int firstCallbacks = 0;
    LoggingMenu& menu = m.Menu("Main");
    menu.Show([&] { ++firstCallbacks; }, false, &in);
    m.w.Advance(0.5);
    EXPECT_TRUE(m.manager->IsTransitionRunning(menu));
    menu.Hide({}, &out);
    m.w.Advance(0.5);
    // Half-way through the hide: 0.4 + (0.2 - 0.4) x 0.5 = 0.3.
    EXPECT_NEAR(m.Group("Main").Alpha(), 0.3f, 1e-5f); // the hide's fade, not the show's end value
    // Goes past the moment the first fade would have ended, so a callback merely delayed would
    // show up too.
    m.w.Advance(1);
    EXPECT_EQ(firstCallbacks, 0);
    EXPECT_EQ(menu.State(), States::Hidden);
}

TEST(MenuManager, GetMenuByNameLogsWhatIsMissing) {
    MenuWorld m;
    Log errors;
    const ListenerId id = Debug::OnMessage().Add([&](const std::string& msg, const std::string&, LogType t) {
        if (t == LogType::Error) errors.push_back(msg);
    });
    EXPECT_EQ(m.manager->GetMenu("Main"), &m.Menu("Main"));
    EXPECT_EQ(m.manager->GetMenu("Settings"), nullptr);
    // A second menu under a name already taken is refused and left as it is.
    LoggingMenu* twin = m.MakeMenu({"Main"});
    m.manager->AddMenu(*twin);
    // The listener refers to the local error list, so it must be gone before that list is.
    Debug::OnMessage().Remove(id);
    EXPECT_EQ(m.manager->MenusAsList().size(), 1u);
    EXPECT_EQ(twin->State(), States::NotInit);
    // ASSERT, because the lines below index both entries.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "Unable to find menu Settings!");
    EXPECT_EQ(errors[1],
              "A menu named Main is already registered (MenuManager/Main); menu names must be unique");
}

TEST(MenuManager, HideAllMenusCallsBackOnceAllHaveHidden) {
    MenuWorld m({{"Main", true}, {"Shop", true}, {"Map", false}});
    // Different lengths separate "the first has hidden" from "all have hidden": at 0.25 s only
    // Main is done and there is no call, at 0.5 s Shop is done too and there is one. Map is hidden
    // from the start and holds nothing up.
    Fade shortFade(0.25f, 1, 0), longFade(0.5f, 1, 0);
    m.Menu("Main").transitionOut = &shortFade;
    m.Menu("Shop").transitionOut = &longFade;
    int calls = 0;
    m.manager->HideAllMenus([&] { ++calls; });
    m.w.Advance(0.25);
    EXPECT_EQ(calls, 0);
    m.w.Advance(0.25);
    EXPECT_EQ(calls, 1);
    m.w.Advance(1);
    EXPECT_EQ(calls, 1);
    // With nothing shown the callback runs at once.
    m.manager->HideAllMenus([&] { ++calls; });
    EXPECT_EQ(calls, 2);
}

TEST(MenuManager, ShowClosingTheOthersHidesEveryShownMenuFirst) {
    MenuWorld m({{"Main", true}, {"Shop", false}});
    Fade fade(0.25f, 0, 1);
    // Gives Main's hide a transition to run, so it can be seen in the Hide state after the call.
    m.manager->transitionOut = &fade;
    m.Menu("Shop").Show({}, true, &fade);
    EXPECT_EQ(m.Menu("Main").State(), States::Hide);
    EXPECT_EQ(m.Menu("Shop").State(), States::Show);
    // One block for each running transition: Main's hide and Shop's show.
    EXPECT_EQ(m.manager->BlockCount(), 2);
    m.w.Advance(0.5);
    EXPECT_EQ(m.Menu("Main").State(), States::Hidden);
    EXPECT_EQ(m.Menu("Shop").State(), States::Shown);
    EXPECT_FALSE(m.manager->IsBlocked());
}

TEST(MenuManager, InvisibleModeMakesListedMenusTransparentWhateverTheirState) {
    MenuWorld m({{"Main", true}, {"Shop", false}, {"Map", true}});
    for (const char* name : {"Main", "Shop", "Map"}) {
        LoggingMenu& menu = m.Menu(name);
        // Each menu gets its own group on its object, where the alpha written by the mode can be
        // read.
        menu.overrideCanvasGroup = menu.Owner().AddComponent<CanvasGroup>();
    }
    m.Menu("Main").Owner().AddComponent<VorplexTools::Menus::MenuVisibility>()->InInvisibleList = true;
    m.Menu("Shop").Owner().AddComponent<VorplexTools::Menus::MenuVisibility>()->InInvisibleList = true;
    m.manager->SetInvisibleMode(true);
    EXPECT_EQ(m.Menu("Main").overrideCanvasGroup->Alpha(), 0.0f);
    EXPECT_EQ(m.Menu("Shop").overrideCanvasGroup->Alpha(), 0.0f); // hidden, still switched
    EXPECT_EQ(m.Menu("Map").overrideCanvasGroup->Alpha(), 1.0f);  // not listed
    EXPECT_EQ(m.Menu("Shop").State(), States::Hidden);

    // A marker value: had the repeated call below written anything, it would have replaced 0.7
    // with 0.
    m.Menu("Main").overrideCanvasGroup->SetAlpha(0.7f);
    m.manager->SetInvisibleMode(true); // no change of mode, nothing written
    EXPECT_FLOAT_EQ(m.Menu("Main").overrideCanvasGroup->Alpha(), 0.7f);
    m.manager->SetInvisibleMode(false);
    // Leaving the mode writes full opacity; it does not bring back the 0.7 set meanwhile.
    EXPECT_EQ(m.Menu("Main").overrideCanvasGroup->Alpha(), 1.0f);
    EXPECT_FALSE(m.Menu("Main").InvisibleMode());
}

TEST(MenuManager, ANewManagerReplacesTheOldOneWithItsWholeObject) {
    MenuWorld m;
    // Kept aside to ask about the old object once another manager has taken over.
    SceneObject* oldObject = m.root;
    EXPECT_EQ(VorplexTools::Menus::MenuManager::Instance(), m.manager);
    EXPECT_TRUE(oldObject->KeepAcrossLoads());
    auto* newcomer = m.w.Create("MenuManager2")->AddComponent<VorplexTools::Menus::MenuManager>();
    // Asked before the world steps: adding the second manager is enough to have the first one's
    // whole object destroyed.
    EXPECT_TRUE(oldObject->IsDestroyed());
    m.w.Step();
    // Asked again after a step, so the old manager's removal must not have cleared the instance
    // that now names the newcomer.
    EXPECT_EQ(VorplexTools::Menus::MenuManager::Instance(), newcomer);
}
