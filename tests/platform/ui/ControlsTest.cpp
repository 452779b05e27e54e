/*
 * Drives a toggle, a slider, a drop-down and an input field with simulated touches and checks the
 * values they end up with. The tests build a small canvas in a UIWorld, put the control on a box,
 * and hook a listener that records what the control reports. Touches are given in screen pixels
 * with y growing upwards, and a Step lets the UI act on them. The recorded lists are compared
 * whole, so a missing, repeated or unwanted notification fails a test just as a wrong value does.
 */
#include "tests/platform/ui/UITestSupport.h"

#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Engine::Testing;

TEST(Toggle, AClickFlipsItAndAGroupKeepsOneOn) {
    UIWorld u;
    SceneObject* canvas = u.Canvas("Settings");
    auto* group = canvas->AddComponent<ToggleGroup>();
    Toggle* music = u.Box(canvas, "Music", {0, 0, 100, 100})->Owner().AddComponent<Toggle>();
    Image* check = u.Box(&music->Owner(), "Check", {0, 0, 50, 50});
    music->graphic = check;
    Toggle* sounds = u.Box(canvas, "Sounds", {200, 0, 100, 100})->Owner().AddComponent<Toggle>();
    // Both toggles would otherwise start on. Sounds is switched off first so that the group later
    // receives exactly one toggle that is on.
    sounds->SetIsOnWithoutNotify(false);
    std::vector<bool> changes;
    music->onValueChanged.Add([&](bool on) { changes.push_back(on); });

    // Music has not been set, and it starts on: the first tap therefore reports false and the
    // second true.
    u.w.Tap({50, 50});
    EXPECT_FALSE(music->IsOn());
    EXPECT_FALSE(check->Enabled()); // the check mark shows the value
    u.w.Tap({50, 50});
    EXPECT_TRUE(music->IsOn());
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));

    // From here the same kind of tap obeys the group's rule. The recorded changes were compared
    // before this point, so Music being switched off by the group is not part of that list.
    music->SetGroup(group);
    sounds->SetGroup(group);
    u.w.Tap({250, 50}); // turning Sounds on turns Music off
    EXPECT_TRUE(sounds->IsOn());
    EXPECT_FALSE(music->IsOn());
    u.w.Tap({250, 50}); // the last one on stays on
    EXPECT_TRUE(sounds->IsOn());
    // The tap refused just above is now accepted, which leaves the group with no toggle on.
    group->allowSwitchOff = true;
    u.w.Tap({250, 50});
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST(Slider, ValueIsClampedRoundedAndFollowsThePointer) {
    struct Case {
        const char* name;
        Slider::Direction direction;
        bool wholeNumbers;
        Vector2 press, drag;
        // Values follow from the distance along the track: x = 200 is (200 - 100) / 400 = 0.25 of
        // the way, so 2.5 of 10, or 7.5 when the direction is reversed. With whole numbers x = 320
        // gives 5.5 and x = 280 gives 4.5, which become 6 and 4; rounding halves upwards would
        // give 5 for the second. x = 900 would give 20 and is clamped to 10.
        float afterPress, afterDrag;
    };
    // A slider 400 x 40 at (100, 100), from 0 to 10.
    const Case cases[] = {
        {"left to right", Slider::Direction::LeftToRight, false, {200, 120}, {400, 120}, 2.5f, 7.5f},
        {"right to left", Slider::Direction::RightToLeft, false, {200, 120}, {400, 120}, 7.5f, 2.5f},
        {"whole numbers round halves to even",
         Slider::Direction::LeftToRight,
         true,
         {320, 120},
         {280, 120},
         6,
         4},
        {"dragged past the end", Slider::Direction::LeftToRight, false, {120, 120}, {900, 120}, 0.5f, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UIWorld u;
        Image* back = u.Box(u.Canvas("Panel"), "Volume", {100, 100, 400, 40});
        auto* slider = back->Owner().AddComponent<Slider>();
        slider->maxValue = 10;
        slider->direction = c.direction;
        slider->wholeNumbers = c.wholeNumbers;
        RectTransform& fill = RectTransform::Of(*u.w.Create("Fill", &back->Owner()));
        // With a zero size delta the fill adds no size of its own, so the width checked at the end
        // is the slider's doing: at 7.5 of 10 it is 300 of the 400 pixels.
        fill.SetSizeDelta({0, 0});
        slider->fillRect = &fill;
        std::vector<float> values;
        slider->onValueChanged.Add([&](float v) { values.push_back(v); });

        u.w.TouchDown(c.press);
        u.w.Step();
        EXPECT_NEAR(slider->Value(), c.afterPress, 1e-4f);
        u.w.TouchMove(c.drag);
        u.w.Step();
        u.w.TouchUp();
        u.w.Step();
        EXPECT_NEAR(slider->Value(), c.afterDrag, 1e-4f);
        // One report for the press and one for the drag; lifting the finger changes nothing and
        // must not add a third.
        EXPECT_EQ(values.size(), 2u);
        EXPECT_NEAR(fill.WorldRect().width, 400 * slider->NormalizedValue(), 1e-2f);
    }
    // A slider without an owner, canvas or touch: the limits are kept by SetValue itself, not by
    // the pointer handling.
    Slider alone;
    alone.maxValue = 10;
    alone.SetValue(42);
    EXPECT_EQ(alone.Value(), 10);
    alone.SetValue(-1);
    EXPECT_EQ(alone.Value(), 0);
    // 3 lies away from both ends, so a NaN turned into 0 or 10 would be noticed. NaN compares
    // false with any bound, which is why an ordinary range check alone does not stop it.
    alone.SetValue(3);
    alone.SetValue(std::nanf(""));
    EXPECT_EQ(alone.Value(), 3) << "not a number: the value is kept";
}

TEST(Dropdown, AClickOpensTheListAndChoosingClosesIt) {
    UIWorld u;
    auto* dropdown = u.Box(u.Canvas("Panel"), "Quality", {0, 0, 300, 60})->Owner().AddComponent<Dropdown>();
    auto* caption = u.w.Create("Caption", &dropdown->Owner())->AddComponent<Text>();
    dropdown->captionText = caption;
    // Adding options fills the caption at once with the option at index 0, before anything has
    // been chosen.
    dropdown->AddOptions({"Low", "Medium", "High"});
    EXPECT_EQ(caption->GetText(), "Low");
    std::vector<int> chosen;
    dropdown->onValueChanged.Add([&](int v) { chosen.push_back(v); });

    u.w.Tap({150, 30});
    ASSERT_TRUE(dropdown->IsExpanded());
    dropdown->Choose(2);
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(caption->GetText(), "High");
    dropdown->SetValue(7); // clamped to the last option: no change
    EXPECT_EQ(dropdown->Value(), 2);
    // The single entry comes from Choose(2). SetValue(7) ends at index 2, which is already the
    // value, so listeners hear nothing.
    EXPECT_EQ(chosen, (std::vector<int>{2}));
    dropdown->ClearOptions();
    EXPECT_EQ(caption->GetText(), "");
}

// The open list hangs under the drop-down, one row of its height per option, over any UI drawn
// there: a tap on a row chooses that option, whatever lies beneath.
TEST(Dropdown, ATapOnARowOfTheOpenListChoosesItOverTheUIBeneath) {
    UIWorld u;
    SceneObject* canvas = u.Canvas("Panel");
    auto* dropdown = u.Box(canvas, "Quality", {0, 1000, 300, 60})->Owner().AddComponent<Dropdown>();
    dropdown->AddOptions({"Low", "Medium", "High"});
    std::vector<std::string> below;
    // The probe spans y 800 to 1000, behind all three rows, and logs the pointer events that reach
    // it.
    auto* probe = u.Box(canvas, "Below", {0, 800, 300, 200})->Owner().AddComponent<PointerProbe>();
    probe->log = &below;
    probe->tag = "below";
    std::vector<int> chosen;
    dropdown->onValueChanged.Add([&](int v) { chosen.push_back(v); });

    u.w.Tap({150, 1030});
    ASSERT_TRUE(dropdown->IsExpanded());
    // Rows from the drop-down's bottom edge down: Low 940..1000, Medium 880..940, High 820..880.
    EXPECT_EQ(dropdown->OptionAt({150, 970}), 0);
    // The row is the distance below the drop-down's bottom edge divided by its height: (1000 -
    // 850) / 60 = 2.5, so index 2. y = 790 is past the last row's end at 820, and x = 310 is
    // outside the width of 300; both give -1.
    EXPECT_EQ(dropdown->OptionAt({150, 850}), 2);
    EXPECT_EQ(dropdown->OptionAt({150, 790}), -1);
    EXPECT_EQ(dropdown->OptionAt({310, 970}), -1);
    EXPECT_EQ(u.ui->OpenListAt({150, 850}), dropdown);
    EXPECT_EQ(u.ui->OpenListAt({150, 790}), nullptr);
    EXPECT_TRUE(u.ui->IsPointerOverUI({150, 970})) << "a row over nothing else is UI too";
    u.w.Tap({150, 850});
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(dropdown->Value(), 2);
    EXPECT_EQ(below, std::vector<std::string>{}) << "the list, not what is beneath it, took the tap";
    EXPECT_EQ(dropdown->OptionAt({150, 850}), -1) << "a closed list has no rows";
    // The same tap with the list closed does reach the probe, which shows that the empty log above
    // was the open list's work and not a probe that cannot be hit.
    u.w.Tap({150, 850});
    EXPECT_EQ((std::vector<std::string>{"below.Down", "below.Up", "below.Click"}), below);

    // Pressed on one row and lifted on the next, too little apart for a drag: a click on the list
    // that chooses nothing and closes it. A drag over the rows chooses nothing either.
    u.w.Tap({150, 1030});
    ASSERT_TRUE(dropdown->IsExpanded());
    // 942 is in Low and 938 in Medium, 4 pixels apart across the border at 940.
    u.w.TouchDown({150, 942});
    u.w.Step();
    u.w.TouchMove({150, 938});
    u.w.TouchUp();
    u.w.Step();
    u.w.Step();
    EXPECT_FALSE(dropdown->IsExpanded());
    u.w.Tap({150, 1030});
    u.w.TouchDown({150, 970});
    u.w.Step();
    // 60 pixels, from Low into Medium, is far enough to count as a drag. Unlike the click above,
    // it leaves the list open.
    u.w.TouchMove({150, 910});
    u.w.Step();
    u.w.TouchUp();
    u.w.Step();
    EXPECT_TRUE(dropdown->IsExpanded());
    // A tap on the drop-down itself closes its open list without a choice.
    u.w.Tap({150, 1030});
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(dropdown->Value(), 2);
    // The one entry is the tap on High. Closing the list without a choice, twice since then,
    // reported nothing.
    EXPECT_EQ(chosen, (std::vector<int>{2}));
}

TEST(InputField, TypingWhileFocusedFilteredByItsContentType) {
    UIWorld u;
    SceneObject* canvas = u.Canvas("Panel");
    auto* field = u.Box(canvas, "Amount", {0, 0, 300, 60})->Owner().AddComponent<InputField>();
    auto* label = u.w.Create("Text", &field->Owner())->AddComponent<Text>();
    auto* hint = u.w.Create("Placeholder", &field->Owner())->AddComponent<Text>();
    field->textComponent = label;
    field->placeholder = hint;
    field->contentType = InputField::ContentType::DecimalNumber;
    field->characterLimit = 6;
    std::vector<std::string> ended;
    field->onEndEdit.Add([&](const std::string& t) { ended.push_back(t); });

    // Text typed into a field without focus is dropped, not kept for later: the result below holds
    // no trace of this 12.
    field->Type("12"); // not focused yet
    EXPECT_EQ(field->GetText(), "");
    u.w.Tap({150, 30});
    ASSERT_TRUE(field->IsFocused());
    // The filter works character by character: the minus is accepted at the front, the letters and
    // the second point are dropped, and what remains is -12.50. That is six characters, the limit,
    // so the two nines are cut off.
    field->Type("-1a2.5.0x99");
    EXPECT_EQ(field->GetText(), "-12.50");
    EXPECT_EQ(label->GetText(), "-12.50");
    EXPECT_FALSE(hint->Enabled());
    // Backspace arrives as a key through the input system, so unlike Type it needs a Step before
    // the text changes.
    u.w->GetInput().InjectKey("backspace", true);
    u.w.Step();
    EXPECT_EQ(field->GetText(), "-12.5");
    u.w->GetInput().InjectKey("backspace", false);
    u.w.Tap({600, 600}); // a touch elsewhere ends the edit
    EXPECT_FALSE(field->IsFocused());
    // The end of the edit is reported once, with the final text; the typing and the deletion
    // before it are not reported here.
    EXPECT_EQ(ended, (std::vector<std::string>{"-12.5"}));
}
