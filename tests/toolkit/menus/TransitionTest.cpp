/*
 * Plays menu transitions on a real menu in a MenuWorld and reads the outcome from the body's
 * alpha, position and scale. A test passes a transition to Show, advances the manual clock, and
 * compares the values, the callback count and the menu's state, which goes from Show to Shown when
 * the transition ends. Two kinds of time are told apart: animated transitions run on unscaled
 * time, while Wait and Animator follow the game's time scale. The remaining tests cover placing a
 * body without playing, which rect transform is driven, which animation controller is picked, and
 * loading transitions from JSON.
 */
#include "tests/toolkit/menus/MenuTestSupport.h"

#include "platform/animation/AnimationController.h"
#include "platform/resources/ResourceStore.h"
#include "platform/time/Clock.h"
#include "toolkit/menus/Animator.h"
#include "toolkit/menus/Fade.h"
#include "toolkit/menus/Move.h"
#include "toolkit/menus/MoveAndFade.h"
#include "toolkit/menus/Pop.h"
#include "toolkit/menus/Scale.h"
#include "toolkit/menus/Wait.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Engine;
using namespace Engine::Testing;
using namespace VorplexTools::Menus;

namespace {

// What a transition drives, read back from the menu's body: alpha, anchored position x, scale x.
enum class Track { Alpha, PositionX, ScaleX };

float Read(MenuWorld& m, Track track) {
    switch (track) {
    case Track::Alpha:
        return m.Group("Main").Alpha();
    case Track::PositionX:
        return m.BodyRect("Main").AnchoredPosition().x;
    case Track::ScaleX:
        return m.Menu("Main").Body()->Owner().GetTransform().LocalScale().x;
    }
    return 0;
}

// Rises from 0 to 1 with a steep start, reaching 1.03125 at t = 0.75.
AnimationCurve Overshoot() {
    // Keys are time, value, in tangent and out tangent. At t = 0.75 the Hermite terms give 4 *
    // 0.046875 + 1 * 0.84375 = 1.03125.
    return AnimationCurve({{0, 0, 0, 4}, {1, 1, 0, 0}});
}

} // namespace

// Each transition played as a show on a body 800 units wide, read at points in unscaled time
// (frames of 1/64 s), with the game's time scale at 0 throughout: animated transitions ignore it.
TEST(Transitions, ValuesOverUnscaledTime) {
    PopProperties pop;
    // The fade spans 0.1 s to 0.3 s and the scale 0 to 0.5 s, so the pop as a whole ends with the
    // scale at 0.5 s.
    pop.FadeDelay = 0.1f;
    pop.FadeDuration = 0.2f;
    pop.ScaleDelay = 0;
    pop.ScaleDuration = 0.5f;
    MoveFadeProperties moveFade;
    moveFade.FromPosition = {1, 0};
    moveFade.ToPosition = {0, 0};
    // The move runs from 0.25 s to 0.75 s and sets the end, while the fade is over at 0.5 s.
    moveFade.MoveDelay = 0.25f;
    moveFade.MoveDuration = 0.5f;
    moveFade.FadeDuration = 0.5f;
    struct Sample {
        double time;
        float value;
    };
    struct Case {
        const char* name;
        std::shared_ptr<Transition> transition;
        Track track;
        std::vector<Sample> samples;
        double end;
    };
    // Positions are in body widths, so 1 means 800 units. The overshooting curve gives 0.2 + 0.4 *
    // 1.03125 = 0.6125, held at 0.6 for alpha, but 800 * 1.03125 = 825 and 2 * 1.03125 = 2.0625
    // for move and scale, which are not clamped. In the pop, alpha at 0.203125 s is (0.203125 -
    // 0.1) / 0.2 = 0.515625 and scale at 0.09375 s is 0.09375 / 0.5 = 0.1875.
    const Case cases[] = {
        {"fade 0.25 s from 0 to 1",
         std::make_shared<Fade>(0.25f, 0, 1),
         Track::Alpha,
         {{0, 0}, {0.125, 0.5f}, {0.25, 1}},
         0.25},
        {"fade overshooting curve stays within its values",
         std::make_shared<Fade>(1, 0.2f, 0.6f, Overshoot()),
         Track::Alpha,
         {{0.75, 0.6f}, {1, 0.6f}},
         1},
        {"move from one width right to its place",
         std::make_shared<Move>(0.25f, Vector2(1, 0), Vector2(0, 0)),
         Track::PositionX,
         {{0, 800}, {0.125, 400}, {0.25, 0}},
         0.25},
        {"move overshooting curve passes its end",
         std::make_shared<Move>(1, Vector2(0, 0), Vector2(1, 0), Overshoot()),
         Track::PositionX,
         {{0.75, 825}, {1, 800}},
         1},
        {"scale from nothing",
         std::make_shared<Scale>(0.5f, Vector3(0), Vector3(1)),
         Track::ScaleX,
         {{0, 0}, {0.25, 0.5f}, {0.5, 1}},
         0.5},
        {"scale overshooting curve passes its end",
         std::make_shared<Scale>(1, Vector3(0), Vector3(2), Overshoot()),
         Track::ScaleX,
         {{0.75, 2.0625f}, {1, 2}},
         1},
        {"pop: alpha waits for its delay",
         std::make_shared<Pop>(pop),
         Track::Alpha,
         {{0.09375, 0}, {0.203125, 0.515625f}, {0.3125, 1}},
         0.5},
        {"pop: scale moves throughout",
         std::make_shared<Pop>(pop),
         Track::ScaleX,
         {{0.09375, 0.1875f}, {0.25, 0.5f}, {0.5, 1}},
         0.5},
        {"move and fade: position waits for its delay",
         std::make_shared<MoveAndFade>(moveFade),
         Track::PositionX,
         {{0.125, 800}, {0.5, 400}, {0.75, 0}},
         0.75},
        {"move and fade: alpha runs from the start",
         std::make_shared<MoveAndFade>(moveFade),
         Track::Alpha,
         {{0.25, 0.5f}, {0.5, 1}},
         0.75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MenuWorld m;
        // The sample times are multiples of 1/64 s, for example 0.203125 = 13/64, so each falls
        // exactly on a frame.
        m.w.frameTime = 1.0f / 64;
        m.w->GetClock().SetTimeScale(0);
        int callbacks = 0;
        m.Menu("Main").Show([&] { ++callbacks; }, false, c.transition.get());
        double at = 0;
        for (const Sample& s : c.samples) {
            // Advance takes a span, so the time already passed is subtracted. A sample at 0 checks
            // the start value that Show applies before any time passes.
            m.w.Advance(s.time - at);
            at = s.time;
            EXPECT_NEAR(Read(m, c.track), s.value, 1e-4f) << "at " << s.time << " s";
            EXPECT_EQ(callbacks, at >= c.end ? 1 : 0) << "at " << s.time << " s";
        }
        // One more second shows that the callback is not called again after the end.
        m.w.Advance(1);
        EXPECT_EQ(callbacks, 1);
        EXPECT_EQ(m.Menu("Main").State(), Menu::States::Shown);
    }
}

TEST(Transitions, SetToFromAndSetToToPlaceTheBodyAtOnce) {
    MenuWorld m;
    // Offsets are fractions of the body's 800 x 600 size, so 1 across is 800 units and 0.5 up is
    // 300.
    Move move(0.25f, {1, 0}, {0, 0.5f});
    LoggingMenu& menu = m.Menu("Main");
    move.SetToFrom(menu);
    EXPECT_EQ(m.BodyRect("Main").AnchoredPosition(), Vector2(800, 0));
    move.SetToTo(menu);
    EXPECT_EQ(m.BodyRect("Main").AnchoredPosition(), Vector2(0, 300));

    Pop pop;
    pop.SetToFrom(menu);
    EXPECT_EQ(menu.Body()->Owner().GetTransform().LocalScale(), Vector3(0));
    EXPECT_EQ(m.Group("Main").Alpha(), 0.0f);
    // A running transition is stopped first: its end values never come.
    Fade fade(1, 0, 1);
    menu.Show({}, false, &fade);
    fade.SetToFrom(menu);
    // Two seconds outlast the 1 s fade, so a fade still running would have raised alpha to 1.
    m.w.Advance(2);
    EXPECT_EQ(m.Group("Main").Alpha(), 0.0f);
    EXPECT_FALSE(m.manager->IsTransitionRunning(menu));
}

// A body whose editor-set rect transform sits on a child object: moves and scales both drive that
// rect transform, not the Body's own object.
TEST(Transitions, DriveTheBodysRectTransformWhereverItSits) {
    PopProperties pop;
    pop.ToScale = Vector3(2);
    Pop popping(pop);
    Scale scale(0.25f, Vector3(0.5f), Vector3(2));
    Move move(0.25f, {0, 0}, {1, 0});
    struct Case {
        const char* name;
        std::function<void(LoggingMenu&)> run;
        Vector3 scale;
        Vector2 position;
    };
    const Case cases[] = {
        {"scale", [&](LoggingMenu& menu) { menu.Show({}, false, &scale); }, Vector3(2), {0, 0}},
        {"scale set to its start", [&](LoggingMenu& menu) { scale.SetToFrom(menu); }, Vector3(0.5f), {0, 0}},
        {"pop", [&](LoggingMenu& menu) { menu.Show({}, false, &popping); }, Vector3(2), {0, 0}},
        {"move", [&](LoggingMenu& menu) { menu.Show({}, false, &move); }, Vector3(1), {400, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MenuWorld m;
        Body* body = m.Menu("Main").Body();
        SceneObject* panel = m.w.Create("Panel", &body->Owner());
        RectTransform& panelRect = RectTransform::Of(*panel);
        // Half the body's width, so a move by 1 ends at 400 only if it measures the panel and not
        // the 800-wide body.
        panelRect.SetSizeDelta({400, 300});
        body->rectTransform = &panelRect;
        c.run(m.Menu("Main"));
        m.w.Advance(1);
        EXPECT_EQ(panel->GetTransform().LocalScale(), c.scale);
        EXPECT_EQ(panelRect.AnchoredPosition(), c.position);
        EXPECT_EQ(body->Owner().GetTransform().LocalScale(), Vector3(1));
    }
}

TEST(Transitions, WaitAndAnimatorRunOnGameTimeAndStopWithIt) {
    struct Case {
        const char* name;
        std::shared_ptr<Transition> transition;
    };
    // No controller exists in this world, so the animator has no parameter to set and just lasts
    // for its duration.
    auto animator = std::make_shared<Animator>();
    animator->duration = 0.5f;
    const Case cases[] = {{"wait", std::make_shared<Wait>(0.5f)},
                          {"animator without a controller", animator}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MenuWorld m;
        m.w->GetClock().SetTimeScale(0);
        int callbacks = 0;
        m.Menu("Main").Show([&] { ++callbacks; }, false, c.transition.get());
        m.w.Advance(2);
        EXPECT_EQ(callbacks, 0);
        EXPECT_EQ(m.Menu("Main").State(), Menu::States::Show);
        m.w->GetClock().SetTimeScale(1);
        // Game time counts from here: 0.375 s is short of the 0.5 s duration, and 0.25 s more
        // makes 0.625 s, past it. The 2 s at scale 0 add nothing.
        m.w.Advance(0.375);
        EXPECT_EQ(callbacks, 0);
        m.w.Advance(0.25);
        EXPECT_EQ(callbacks, 1);
        EXPECT_EQ(m.Menu("Main").State(), Menu::States::Shown);
    }
}

TEST(Transitions, AnimatorSetsTheParameterOfTheFirstActiveController) {
    struct Case {
        Animator::ParameterTypes type;
        const char* parameter;
        bool (*check)(AnimationController& a);
    };
    const Case cases[] = {
        {Animator::ParameterTypes::Float, "speed",
         [](AnimationController& a) { return a.GetFloat("speed") == 2.5f; }},
        {Animator::ParameterTypes::Int, "tier",
         [](AnimationController& a) { return a.GetInteger("tier") == 3; }},
        {Animator::ParameterTypes::Bool, "open", [](AnimationController& a) { return !a.GetBool("open"); }},
        {Animator::ParameterTypes::Trigger, "pop",
         [](AnimationController& a) { return a.IsTriggerSet("pop"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parameter);
        MenuWorld m;
        SceneObject* bodyObject = &m.Menu("Main").Body()->Owner();
        auto* off = bodyObject->AddComponent<AnimationController>();
        // The disabled controller sits on the body itself and the enabled one on a child, so the
        // search must pass over the nearer one.
        off->SetEnabled(false);
        auto* on = m.w.Create("Figure", bodyObject)->AddComponent<AnimationController>();
        for (AnimationController* a : {off, on}) {
            a->AddParameter("speed", AnimatorParameterType::Float);
            a->AddParameter("tier", AnimatorParameterType::Int);
            a->AddParameter("open", AnimatorParameterType::Bool);
            a->AddParameter("pop", AnimatorParameterType::Trigger);
            // Starts true because the animator writes false, so the check can tell a written
            // parameter from an untouched one.
            a->SetBool("open", true);
        }
        Animator animator;
        animator.parameterType = c.type;
        animator.parameterName = c.parameter;
        animator.parameterValueFloat = 2.5f;
        animator.parameterValueInt = 3;
        animator.parameterValueBool = false;
        m.Menu("Main").Show({}, false, &animator); // activates the menu, so the controllers count as active
        EXPECT_TRUE(c.check(*on));
        EXPECT_FALSE(c.check(*off));
    }
}

TEST(Transitions, LoadFromDataAssets) {
    // Not used for its menu: building it registers the types that ReadAsset looks up by name.
    MenuWorld m;
    ReadContext ctx;
    ctx.file = "resources/MenuPop.json";
    std::unique_ptr<DataAsset> asset = ResourceStore::ReadAsset(Json::parse(R"({
        "type": "VorplexTools.Menus.Pop",
        "fields": {"_popProperties": {"FadeDelay": 0.1, "ScaleDuration": 0.5,
                                      "ScaleCurve": {"keys": [{"time": 0, "value": 0, "outTangent": 4}, {"time": 1, "value": 1}]}}}
    })"),
                                                                ctx);
    ASSERT_TRUE(asset) << ctx.FirstError();
    auto* pop = dynamic_cast<Pop*>(asset.get());
    ASSERT_TRUE(pop);
    EXPECT_FLOAT_EQ(pop->Properties().TotalDuration(), 0.5f);
    // The tangents left out of the JSON read as 0, which makes this the same curve as Overshoot.
    EXPECT_NEAR(pop->Properties().ScaleCurve.Evaluate(0.75f), 1.03125f, 1e-5f);

    ReadContext bad;
    bad.file = "resources/MenuFade.json";
    // A value of the wrong type yields no asset, and the error names the file and the field.
    EXPECT_FALSE(
        ResourceStore::ReadAsset(Json::parse(R"({"type": "Fade", "fields": {"_duration": "slow"}})"), bad));
    EXPECT_NE(bad.FirstError().find("resources/MenuFade.json: _duration"), std::string::npos)
        << bad.FirstError();
}
