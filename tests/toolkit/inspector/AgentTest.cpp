// The editors: which one a value gets, and what each writes back.
#include "tests/toolkit/inspector/InspectorFixture.h"

#include "toolkit/inspector/CounterAgent.h"
#include "toolkit/inspector/DropAgent.h"
#include "toolkit/inspector/InputFieldAgent.h"
#include "toolkit/inspector/MethodAgent.h"
#include "toolkit/inspector/NiceToggle.h"
#include "toolkit/inspector/SliderAgent.h"
#include "toolkit/inspector/ToggleAgent.h"
#include "toolkit/inspector/VectorAgent.h"
#include "toolkit/inspector/Velkor.h"

#include "platform/reflection/Reflection.h"

#include <gtest/gtest.h>

using namespace InspectorTesting;
using namespace VorplexTools::Velkor;

namespace {

// Gives each test a gadget and a place to keep its editors. The base constructor registers the
// types before `gadget` is initialised, and `held` is destroyed before the base class's world, so
// the editors go first.
class Agents : public InspectorTest {
protected:
    // Passes the marker explicitly, so a test can try one that differs from the marker bound to
    // the field, such as a range on "free".
    std::unique_ptr<Agent> For(const std::string& field, const Command& marker) {
        return Window().Agent(*gadget, field, marker);
    }
    // Takes the editor over and leaves `a` empty. The returned pointer stays valid until the test
    // ends, even when `held` grows, because only the owning pointers move. It is null when the
    // editor is of another type.
    template <typename T> T* As(std::unique_ptr<Agent>& a) {
        held.push_back(std::move(a));
        return dynamic_cast<T*>(held.back().get());
    }
    Gadget* gadget = AddGadget();
    std::vector<std::unique_ptr<Agent>> held;
};

TEST_F(Agents, TheEditorFollowsTheValueAndTheMarker) {
    struct Case {
        const char* field;
        Command marker;
        std::optional<AgentKind> kind;
    };
    const Case cases[] = {
        {"ranged", Command(0.0f, 20.0f), AgentKind::Slider},
        {"free", Command(""), AgentKind::InputField},
        {"stepped", Command(0.5f), AgentKind::Counter},
        {"free", Command(0.0f, 0.000001f), AgentKind::InputField}, // a range shorter than 1e-5 is none
        {"free", Command(0.0f, 0.00002f), AgentKind::Slider},
        {"rangedInt", Command(0, 10), AgentKind::Slider},
        {"steppedInt", Command(5), AgentKind::Counter},
        {"count", Command(""), AgentKind::InputField},
        {"count", Command(0.5f), AgentKind::InputField}, // a float step says nothing to an int
        {"label", Command(""), AgentKind::InputField},
        {"on", Command(""), AgentKind::Toggle},
        {"mood", Command(""), AgentKind::Drop},
        {"flat", Command(""), AgentKind::Vector},
        {"place", Command(""), AgentKind::Vector},
        {"nothing", Command(""), std::nullopt},
        {"turn", Command(""), std::nullopt},
    };
    for (const Case& c : cases) {
        auto agent = For(c.field, c.marker);
        // An empty kind means that no editor may be made at all, as for a reference to nothing or
        // a quaternion.
        ASSERT_EQ(agent != nullptr, c.kind.has_value()) << c.field;
        if (!agent) continue;
        EXPECT_EQ(agent->Kind(), *c.kind) << c.field;
        EXPECT_TRUE(agent->target.Is(gadget));
        EXPECT_EQ(agent->field, c.field);
        EXPECT_EQ(agent->noon, c.field);
    }
}

TEST_F(Agents, ASliderOverAnIntFieldWritesTheRoundedLerpHalvesToEven) {
    auto made = For("rangedInt", Command(0, 10));
    auto* slider = As<SliderAgent>(made);
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->minText, "0");
    EXPECT_EQ(slider->maxText, "10");
    // The ints expected are 5.5 to 6, 4.5 to 4, 2.5 to 2 and 7.5 to 8. Rounding halves up would
    // give 5 and 3 for the second and third.
    const std::pair<float, int> moves[] = {{0.55f, 6}, {0.45f, 4}, {0.25f, 2}, {0.75f, 8}, {1.0f, 10}};
    for (auto [t, expected] : moves) {
        slider->Move(t);
        EXPECT_EQ(gadget->rangedInt, expected) << t;
    }
}

TEST_F(Agents, ASliderFollowsTheValueUnlessAFingerIsOnIt) {
    auto made = For("ranged", Command(0.0f, 20.0f));
    auto* slider = As<SliderAgent>(made);
    slider->Move(0.5f);
    EXPECT_FLOAT_EQ(gadget->ranged, 10);
    gadget->ranged = 30; // past the range: the slider stops at its end
    slider->Tick(0.016f);
    EXPECT_FLOAT_EQ(slider->slider, 1);
    // Only the knob is limited to the range; the text shows the real value.
    EXPECT_EQ(slider->currentText, "30");
    slider->PointerDown();
    gadget->ranged = 5;
    slider->Tick(0.016f);
    // The field now holds 5, but the pointer is down, so the tick leaves the knob at its end.
    // After PointerUp the next tick moves it to 5 / 20 = 0.25.
    EXPECT_FLOAT_EQ(slider->slider, 1);
    slider->PointerUp();
    slider->Tick(0.016f);
    EXPECT_FLOAT_EQ(slider->slider, 0.25f);
}

TEST_F(Agents, ACounterIsLabelledWithItsStepAndMovesTheValueByIt) {
    auto madeInt = For("steppedInt", Command(5));
    auto* counter = As<CounterAgent>(madeInt);
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->backwardText, "-5");
    EXPECT_EQ(counter->forwardText, "+5");
    // The argument is the direction and the step supplies the amount: 10 + 5 = 15, then two
    // presses back give 5.
    counter->Press(1);
    EXPECT_EQ(gadget->steppedInt, 15);
    EXPECT_EQ(counter->currentText, "15");
    counter->Press(-1);
    counter->Press(-1);
    EXPECT_EQ(gadget->steppedInt, 5);

    auto madeFloat = For("stepped", Command(0.5f));
    auto* half = As<CounterAgent>(madeFloat);
    EXPECT_EQ(half->backwardText, "-0.5");
    EXPECT_EQ(half->forwardText, "+0.5");
    half->Press(1);
    EXPECT_FLOAT_EQ(gadget->stepped, 1.5f);

    // A counter over an int with a fractional step moves by the step rounded half to even.
    CounterAgent odd;
    // Put together by hand, because the window gives an int field with a float step an input and
    // not a counter. Target and field are set before Load.
    odd.target = gadget;
    odd.field = "count";
    odd.Load(2.5f);
    odd.Press(1);
    // The step 2.5 becomes 2, and 3 + 2 = 5. Rounding the sum 5.5 instead would give 6.
    EXPECT_EQ(gadget->count, 5);
}

TEST_F(Agents, AnInputParsesByTheKindItWasLoadedWithAndIgnoresWhatDoesNotParse) {
    auto madeInt = For("count", Command(""));
    auto* count = As<InputFieldAgent>(madeInt);
    EXPECT_EQ(count->input, "3");
    // The rows build on each other: after " -7 " is accepted with its spaces, each text that is
    // not a whole int must leave -7 in place, the empty one included.
    const std::pair<const char*, int> ints[] = {{"42", 42}, {" -7 ", -7}, {"3.5", -7}, {"abc", -7}, {"", -7}};
    for (auto [text, expected] : ints) {
        count->input = text;
        count->InputEdit();
        EXPECT_EQ(gadget->count, expected) << text;
    }
    auto madeFloat = For("free", Command(""));
    auto* free = As<InputFieldAgent>(madeFloat);
    free->input = "1.25";
    free->InputEdit();
    EXPECT_FLOAT_EQ(gadget->free, 1.25f);
    // Text that only begins with a number is refused as a whole, so 1.25 stays and does not turn
    // into 1.2.
    free->input = "1.2.3";
    free->InputEdit();
    EXPECT_FLOAT_EQ(gadget->free, 1.25f);

    auto madeText = For("label", Command(""));
    auto* label = As<InputFieldAgent>(madeText);
    // From Select to Deselect the tick must not refresh the input. The edit then overwrites the
    // value that changed in the meantime, and after Deselect the input follows the field again.
    label->Select();
    label->input = "typed";
    gadget->label = "changed meanwhile";
    label->Tick(0.016f);
    EXPECT_EQ(label->input, "typed") << "the input keeps what is being typed while it has the focus";
    label->InputEdit();
    label->Deselect();
    EXPECT_EQ(gadget->label, "typed");
    gadget->label = "live";
    label->Tick(0.016f);
    EXPECT_EQ(label->input, "live");
}

TEST_F(Agents, ATogglePressWritesTheFlippedBool) {
    auto made = For("on", Command(""));
    auto* toggle = As<ToggleAgent>(made);
    EXPECT_TRUE(toggle->niceToggle.value);
    // Counts the edits, so that a press which wrote or announced twice would be noticed.
    int edits = 0;
    toggle->onEdit.Add([&] { ++edits; });
    toggle->niceToggle.Press();
    EXPECT_FALSE(gadget->on);
    EXPECT_EQ(edits, 1);
}

TEST_F(Agents, ADropDownListsTheMembersAndWritesTheChosenOne) {
    auto made = For("mood", Command(""));
    auto* drop = As<DropAgent>(made);
    // The names come in the order in which RegisterTypes adds them, and the index given to Choose
    // refers to this list.
    EXPECT_EQ(drop->dropdown, (std::vector<std::string>{"Calm", "Angry", "Sleepy"}));
    EXPECT_FLOAT_EQ(drop->content, 300);
    EXPECT_EQ(drop->selected, 1) << "the selection shows the field's value";
    drop->Choose(2);
    EXPECT_EQ(gadget->mood, Mood::Sleepy);
}

TEST_F(Agents, AVectorShowsOneInputPerComponentAndWritesThemBack) {
    auto made2 = For("flat", Command(""));
    auto* flat = As<VectorAgent>(made2);
    EXPECT_EQ(flat->count, 2);
    EXPECT_TRUE(flat->inputs[1].shown);
    // The agent has more input slots than a two-part vector needs; the spare one is hidden.
    EXPECT_FALSE(flat->inputs[2].shown);
    EXPECT_EQ(flat->inputs[1].input, "2");
    EXPECT_TRUE(flat->inputs[0].linked);
    flat->inputs[1].input = "8";
    flat->inputs[1].InputEdit();
    // Editing one component writes only that one: x keeps its 1.
    EXPECT_EQ(gadget->flat, Engine::Vector2(1, 8));

    auto made3 = For("place", Command(""));
    auto* place = As<VectorAgent>(made3);
    EXPECT_EQ(place->count, 3);
    place->inputs[2].input = "-4.5";
    place->inputs[2].InputEdit();
    EXPECT_EQ(gadget->place, Engine::Vector3(1, 2, -4.5f));
}

TEST_F(Agents, AMethodStartsAtItsDefaultsOrAtTheZeroOfEachTypeAndCallsWithTheEditedArguments) {
    Velkor::Scan({gadget});
    // Refers into the scan's own records, so no further Scan may run while it is in use. The order
    // is that of Gadget::Bind: 0 is Ping, 1 is Say, 2 is Greet.
    const auto& methods = Velkor::Minions()[0].methods;
    MethodAgent say;
    say.Load(*methods[1].info, *gadget, methods[1].attribute);
    ASSERT_EQ(say.parametorObjects.size(), 6u);
    // A string argument starts as the word "string" rather than empty; numbers start at 0, bools
    // at false and enums at their first value.
    EXPECT_EQ(say.parametorObjects[0].AsString(), "string");
    EXPECT_EQ(say.parametorObjects[1].data, Engine::Json(0));
    EXPECT_EQ(say.parametorObjects[3].data, Engine::Json(false));
    EXPECT_EQ(say.parametorObjects[4].AsEnum(), 0);
    EXPECT_EQ(say.editors[0]->Kind(), AgentKind::InputField);
    EXPECT_EQ(say.editors[3]->Kind(), AgentKind::Toggle);
    EXPECT_EQ(say.editors[4]->Kind(), AgentKind::Drop);
    EXPECT_EQ(say.editors[5]->Kind(), AgentKind::Vector);
    EXPECT_EQ(say.editors[0]->noon, "words");
    EXPECT_EQ(static_cast<InputFieldAgent&>(*say.editors[0]).input, "string");
    for (auto& e : say.editors)
        EXPECT_TRUE(e->linked);

    ASSERT_TRUE(say.Execute());
    EXPECT_EQ(gadget->heard, "string/0/0.000000/soft/0/0.000000");

    // These casts rely on the editor kinds checked above. Each edit goes into the stored argument
    // and reaches the gadget only with the next Execute.
    auto& words = static_cast<InputFieldAgent&>(*say.editors[0]);
    words.input = "hi";
    words.InputEdit();
    auto& times = static_cast<InputFieldAgent&>(*say.editors[1]);
    times.input = "2";
    times.InputEdit();
    static_cast<ToggleAgent&>(*say.editors[3]).niceToggle.Press();
    static_cast<DropAgent&>(*say.editors[4]).Choose(2);
    auto& where = static_cast<VectorAgent&>(*say.editors[5]);
    where.inputs[2].input = "9";
    where.inputs[2].InputEdit();
    say.Tick(0.016f);
    EXPECT_EQ(say.editors[0]->noon, "words") << "an argument's editor keeps its label without a target";
    ASSERT_TRUE(say.Execute());
    // The volume was not edited and keeps its zero. Floats show six decimals because Say uses
    // std::to_string.
    EXPECT_EQ(gadget->heard, "hi/2/0.000000/loud/2/9.000000");

    MethodAgent greet;
    greet.Load(*methods[2].info, *gadget, methods[2].attribute);
    // Bind declares one default for two parameters and it belongs to the last one, so `name` still
    // starts as "string".
    EXPECT_EQ(greet.parametorObjects[1].data, Engine::Json(3)) << "a declared default comes first";
    greet.Execute();
    EXPECT_EQ(gadget->heard, "stringx3");
    // The method's name makes the first line and the marker's description the second.
    EXPECT_EQ(greet.noon, "<size=15.75>Greet</size>\n<size=9><color=#808080>Says hello.</size>");
}

TEST(NiceToggleTest, TheKnobGoesToItsSideAndTheColoursFollowTheState) {
    NiceToggle t;
    t.backSize = {150, 56};
    t.knobSize = {50, 50};
    t.Initialize(true);
    EXPECT_FLOAT_EQ(t.p, 70); // 150 / 2 - 50 / 2 + 20
    EXPECT_TRUE(t.alignLeft);
    EXPECT_EQ(t.text, t.trueSet.text);
    EXPECT_EQ(t.backColor, t.trueSet.backColor);
    // Starts as true, so only the callback can make the check after the press succeed.
    bool heard = true;
    t.pressed.Add([&](bool v) { heard = v; });
    t.Press();
    EXPECT_FALSE(heard);
    EXPECT_FLOAT_EQ(t.position, -70);
    EXPECT_FLOAT_EQ(t.p, 70) << "the knob moves over the next frames";
    t.Tick(0.05f);
    // One tick of 0.05 covers half of the 140 between the two ends, which puts the knob at 0.
    EXPECT_FLOAT_EQ(t.p, 70 - 140 * 0.5f);
    for (int i = 0; i < 100; ++i)
        t.Tick(0.05f);
    // The knob closes in on its target by shares of the distance left, so many ticks and a
    // tolerance are needed.
    EXPECT_NEAR(t.p, -70, 1e-3);
    EXPECT_NEAR(t.backColor.r, t.falseSet.backColor.r, 1e-3);
}

} // namespace
