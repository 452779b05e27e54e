/*
 * Runs the tutorial through named moments and compares the guides left visible, the step reached
 * and the completion flag, both in the manager and in the preference store. A table row names its
 * moments; the test looks them up in one shared map and applies them in order to the current
 * manager. A relaunch swaps that manager for a new one while the guides and the store stay, which
 * separates what is remembered from what starts over. A second test uses its own world to time how
 * long arrow objects live before and after completion is saved.
 */
#include "tests/support/TestWorld.h"

#include "game/core/SaveManager.h"
#include "game/liveops/ArrowTuto.h"
#include "game/liveops/CustomEventManager.h"
#include "game/liveops/TutoManager.h"

#include "platform/prefs/Preferences.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace Engine;
using namespace Engine::Testing;

namespace {

// The moments of the script, each with the condition its caller checks and the calls it makes.
using Moment = std::function<void(TutoManager&)>;
// Built once and shared by all rows. The entries get the manager as an argument and capture
// nothing, because a relaunch replaces the manager halfway through a row.
const std::map<std::string, Moment>& Moments() {
    static const std::map<std::string, Moment> moments = {
        {"play",
         [](TutoManager& t) {
             // The gate makes repeats harmless: the first "play" moves the step from 0 to 1, so a
             // second one finds step 0 closed and changes nothing.
             if (t.IsOpenAt(0)) t.SetMoveRiverPos();
         }},
        {"river",
         [](TutoManager& t) {
             // Hides the arrow without advancing the step. It has to stay at 1, or the "gauge
             // full" moment, which also asks for step 1, would be refused.
             if (t.IsOpenAt(1)) t.DisableRiverArrow();
         }},
        {"gauge full",
         [](TutoManager& t) {
             if (t.IsOpenAt(1)) t.SetMoveSievePos();
         }},
        {"enter sieve",
         [](TutoManager& t) {
             if (t.IsOpenAt(2)) t.EnterSieveGame();
         }},
        {"sieve starts",
         [](TutoManager& t) {
             // One check covers both calls. Together they replace the finger with the swipe hint,
             // and the step stays at 3.
             if (!t.IsOpenAt(3)) return;
             t.SetSwerveTuto(true);
             t.DisableGameUI();
         }},
        {"press sieve",
         [](TutoManager& t) {
             if (t.IsOpenAt(3)) t.SetSwerveTuto(false);
         }},
        {"leave sieve",
         [](TutoManager& t) {
             // From here on the step no longer changes, so step 3 alone does not tell these
             // moments apart; their order comes from the row.
             if (t.IsOpenAt(3)) t.SetMoveTablePos();
         }},
        {"enter table",
         [](TutoManager& t) {
             if (t.IsOpenAt(3)) t.DisableTableTuto();
         }},
        {"melt starts",
         [](TutoManager& t) {
             if (t.IsOpenAt(3)) t.SetSwerveTuto(true);
         }},
        {"grab crucible",
         [](TutoManager& t) {
             if (!t.IsOpenAt(3)) return;
             t.SetSwerveTuto(false);
             // Must come last: it closes the tutorial while tutoStep stays at 3. A later "melt
             // starts" asks for step 3 again and is still refused, so IsOpenAt depends on more
             // than the step number.
             t.EndTuto();
         }},
        // Quitting and launching again: a new tutorial manager over the same store.
        {"relaunch", nullptr},
    };
    return moments;
}

struct Case {
    const char* name;
    bool testCohort;
    std::vector<std::string> moments;
    std::set<std::string> shown; // guides shown at the end
    int step;
    // Expected in three places at once: the manager's flag, GetTutoValue and the stored
    // preference.
    bool completed;
};

// One world with five guides that outlive any single manager. Read `tuto` afresh after Launch,
// since the previous pointer then refers to a destroyed component.
struct Tutorial {
    TestWorld w;
    SaveManager* save;
    SceneObject* guides[5];
    TutoManager* tuto = nullptr;

    // `testCohort`: the remote "A/B_Test" setting as the world's remote configuration left it.
    explicit Tutorial(bool testCohort = false) {
        // Set before Launch, so that the manager's first frame already runs with the row's cohort.
        CustomEventManager::Remote(w.world())._useCohorte = testCohort;
        w->AddSystem<PreferenceSystem>(w.world());
        save = w.Create("SaveManager")->AddComponent<SaveManager>();
        // The order must match the indices used in Launch, and the spelling must match the names
        // in the rows' `shown` sets.
        const char* names[] = {"RiverArrow", "SieveArrow", "UpFingerSieve", "TechnoArrow", "SwerveTuto"};
        for (int i = 0; i < 5; ++i)
            guides[i] = w.Create(names[i]);
        Launch();
    }
    void Launch() {
        // Null on the first launch. Later the old manager goes before its successor is created, so
        // two managers never drive the same guides.
        if (tuto) w->Destroy(&tuto->Owner());
        tuto = w.Create("TutoManager")->AddComponent<TutoManager>();
        // The guides are wired before the frame below runs, so the manager's first step already
        // finds them.
        tuto->_riverArrow = guides[0];
        tuto->_sieveArrow = guides[1];
        tuto->_upFingerSieve = guides[2];
        tuto->_technoArrow = guides[3];
        tuto->_swerveTuto = guides[4];
        w.Step();
    }
    // Returns a set, so a row compares which guides are on and not the order they came on.
    std::set<std::string> Shown() const {
        std::set<std::string> out;
        for (SceneObject* g : guides)
            if (g->ActiveSelf()) out.insert(g->Name());
        return out;
    }
};

} // namespace

TEST(TutoManager, FollowsItsScript) {
    // Traced for "play", "gauge full", "gauge full": the step goes 0, 1, 2, and the repeat is
    // refused at 2. RiverArrow is still on because no "river" moment hid it. In the relaunch rows
    // the step restarts at 0; completion comes back from the store, so after it "play" is refused
    // even at step 0.
    const Case cases[] = {
        {"nothing shows before play", false, {}, {}, 0, false},
        {"play shows the river arrow", false, {"play", "play"}, {"RiverArrow"}, 1, false},
        {"entering the river hides it; the step waits for the full gauge",
         false,
         {"play", "river"},
         {},
         1,
         false},
        {"a full gauge points to the sieve",
         false,
         {"play", "river", "gauge full"},
         {"SieveArrow"},
         2,
         false},
        {"a full gauge before the river leaves the river arrow on",
         false,
         {"play", "gauge full", "gauge full"},
         {"RiverArrow", "SieveArrow"},
         2,
         false},
        {"entering the sieve shows the finger",
         false,
         {"play", "gauge full", "enter sieve"},
         {"RiverArrow", "UpFingerSieve"},
         3,
         false},
        {"the sieving game swaps the finger for the swipe hint",
         false,
         {"play", "river", "gauge full", "enter sieve", "sieve starts"},
         {"SwerveTuto"},
         3,
         false},
        {"pressing the sieve hides the swipe hint; leaving shows the table arrow",
         false,
         {"play", "river", "gauge full", "enter sieve", "sieve starts", "press sieve", "leave sieve"},
         {"TechnoArrow"},
         3,
         false},
        {"the test cohort's table arrow is hidden in the same call",
         true,
         {"play", "river", "gauge full", "enter sieve", "sieve starts", "press sieve", "leave sieve"},
         {},
         3,
         false},
        {"the table hides its arrow, the melting game shows the swipe hint",
         false,
         {"play", "river", "gauge full", "enter sieve", "sieve starts", "press sieve", "leave sieve",
          "enter table", "melt starts"},
         {"SwerveTuto"},
         3,
         false},
        {"grabbing the crucible ends the tutorial for good",
         false,
         {"play", "river", "gauge full", "enter sieve", "sieve starts", "press sieve", "leave sieve",
          "enter table", "melt starts", "grab crucible", "melt starts", "play"},
         {},
         3,
         true},
        {"a relaunch mid-tutorial starts again from step 0",
         false,
         {"play", "river", "gauge full", "enter sieve", "relaunch", "play"},
         {"RiverArrow"},
         1,
         false},
        {"a relaunch after completion shows nothing",
         false,
         {"play", "river", "gauge full", "enter sieve", "sieve starts", "press sieve", "leave sieve",
          "melt starts", "grab crucible", "relaunch", "play", "gauge full"},
         {},
         0,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each row. The row after the completed one expects an open tutorial, so
        // nothing may carry over between rows.
        Tutorial t(c.testCohort);
        for (const std::string& m : c.moments) {
            // Handled here because the map's entry for it is an empty function, and calling that
            // would throw. A misspelled moment throws too, from at().
            if (m == "relaunch")
                t.Launch();
            else
                Moments().at(m)(*t.tuto);
        }
        EXPECT_EQ(t.Shown(), c.shown);
        EXPECT_EQ(t.tuto->tutoStep, c.step);
        EXPECT_EQ(t.tuto->_alreadyLaunch, c.completed);
        EXPECT_EQ(t.tuto->GetTutoValue(), c.completed);
        // The default of -1 matches neither expected value, so the key must really be stored, as 0
        // while the tutorial is open.
        EXPECT_EQ(Preferences::GetInt(TutoManager::c_alreadyLaunch, -1), c.completed ? 1 : 0);
        if (c.testCohort) {
            EXPECT_TRUE(t.tuto->moveToTechnotable);
        }
    }
}

TEST(TutoManager, ArrowsStayOnTheFirstPlayAndGoHalfASecondAfterTheyAppearOnceCompleted) {
    // At 0.1 s a frame, ten steps are one second, twice the arrow's half second.
    TestWorld w(0.1f);
    w->AddSystem<PreferenceSystem>(w.world());
    auto* save = w.Create("SaveManager")->AddComponent<SaveManager>();
    w.Create("TutoManager")->AddComponent<TutoManager>();
    // Held weakly because the arrow may be destroyed during a step, and a plain pointer could not
    // be asked whether it still exists.
    Weak<SceneObject> first = w.Create("Arrow");
    first->AddComponent<ArrowTuto>();
    w.Step(10);
    EXPECT_TRUE(first.Exists());

    // Completes the tutorial through the store alone, without running the script.
    save->SetBool(TutoManager::c_alreadyLaunch, true);
    Weak<SceneObject> later = w.Create("Arrow");
    later->AddComponent<ArrowTuto>();
    // 0.4 s, just short of the limit; the two steps further down bring it to 0.6 s. Neither check
    // lands on 0.5 s itself, where rounding of the frame time could decide.
    w.Step(4);
    EXPECT_TRUE(later.Exists());
    w.Step(2);
    EXPECT_FALSE(later.Exists());
    EXPECT_TRUE(first.Exists()) << "its half second passed while the tutorial was open";
}
