// The window: panels from a scan, titles, logs, watching, removal and resizing.
#include "tests/support/CapturedLog.h"
#include "tests/toolkit/inspector/InspectorFixture.h"

#include "toolkit/inspector/Settings.h"
#include "toolkit/inspector/SliderAgent.h"
#include "toolkit/inspector/Velkor.h"

#include "platform/base/Log.h"
#include "platform/runtime/SceneObject.h"

#include <gtest/gtest.h>

using namespace InspectorTesting;
using namespace VorplexTools::Velkor;

namespace {

class Window_ : public InspectorTest {};

// Three components are added but two panels are expected, because the only marked field of Shy is
// private. The log capture starts before the window exists, so it also holds what building the
// panels reports.
TEST_F(Window_, ShowBuildsAPanelPerMarkedComponentAndReportsValuesWithoutAnEditor) {
    AddGadget("Left");
    w.Create("Shy")->AddComponent<Shy>();
    AddGadget("Right");
    Engine::Testing::CapturedLog log;
    VelkorGUI& gui = Window();
    EXPECT_FALSE(gui.shown);
    gui.Toggle();
    EXPECT_TRUE(gui.shown);
    EXPECT_TRUE(gui.header);
    ASSERT_EQ(gui.minions.size(), 2u);
    const Minion& panel = *gui.minions[0];
    // Sizes here are three quarters of those the resize test gets at size 1: 9 for 12, 15.75 for
    // 21, and a 300 by 150 field layout for 400 by 200.
    EXPECT_EQ(panel.title,
              "<size=9>Class </size><size=15.75><b>InspectorTesting.Gadget</b></size><size=9> Object "
              "</size><size=15.75><b>Left</b></size>");
    EXPECT_EQ(panel.fieldLayout, Engine::Vector2(300, 150));
    // 3 methods, then the 11 fields that have an editor.
    ASSERT_EQ(panel.agents.size(), 14u);
    // The scan lists 13 fields; without "nothing" and "turn", which have no editor, 11 remain, and
    // 3 methods make 14. Methods take indices 0 to 2, so index 3 is the first field, "free".
    EXPECT_EQ(panel.agents[0]->Kind(), AgentKind::Method);
    EXPECT_FALSE(panel.agents[0]->inFieldHolder);
    EXPECT_TRUE(panel.agents[3]->inFieldHolder);
    EXPECT_TRUE(log.Has(Engine::LogType::Log, "ref<Gadget> isn't supported (yet) in the Velkor inspector :("))
        << "a reference to nothing is reported with its declared type";
    EXPECT_TRUE(log.Has(Engine::LogType::Log, "Quaternion isn't supported (yet) in the Velkor inspector :("));

    gui.Toggle();
    EXPECT_FALSE(gui.shown);
    gui.Toggle();
    EXPECT_EQ(gui.minions.size(), 2u) << "every show rebuilds the panels from a new scan";
}

// The window reacts to the key going down, not to its release: the first press opens it, letting
// go changes nothing, and the second press closes it.
TEST_F(Window_, TheBackquoteKeyTogglesTheWindow) {
    VelkorGUI& gui = Window();
    w->GetInput().InjectKey("`", true);
    w.Step();
    EXPECT_TRUE(gui.shown);
    w->GetInput().InjectKey("`", false);
    w.Step();
    EXPECT_TRUE(gui.shown);
    w->GetInput().InjectKey("`", true);
    w.Step();
    EXPECT_FALSE(gui.shown);
}

TEST_F(Window_, PagesColourTheirButtons) {
    VelkorGUI& gui = Window();
    Settings look;
    gui.settings = &look;
    gui.OpenLogs();
    EXPECT_TRUE(gui.logsPanel);
    EXPECT_FALSE(gui.agentsPanel);
    EXPECT_EQ(gui.logsButtonImage, look.button);
    EXPECT_EQ(gui.agentsButtonImage, look.dark);
    gui.OpenAgents();
    EXPECT_TRUE(gui.agentsPanel);
    EXPECT_EQ(gui.agentsButtonImage, look.button);
    // The settings are a local of this test and end before the fixture's world does, so the window
    // must let go of the pointer first.
    gui.settings = nullptr;
}

TEST_F(Window_, ALogLineHasItsIconAndTheLocalTimeWithoutLeadingZeros) {
    EXPECT_EQ(VelkorGUI::LogText("Low gold", Engine::LogType::Warning, 9, 5, 3),
              "<sprite name=warning> [9:5:3] Low gold");
    EXPECT_EQ(VelkorGUI::LogText("x", Engine::LogType::Error, 23, 59, 0), "<sprite name=error> [23:59:0] x");
    EXPECT_EQ(VelkorGUI::LogText("x", Engine::LogType::Log, 0, 0, 10), "<sprite name=log> [0:0:10] x");

    // Through the debug log, at 09:05:03 local time.
    w->GetClock().SetSimulatedWall(Engine::Testing::kTestEpoch + 9 * 3600 + 5 * 60 + 3, 0);
    VelkorGUI& gui = Window();
    // Drops whatever was logged up to now, so that the warning below is the only line.
    gui.ClearLogs();
    Engine::Debug::LogWarning("Low gold");
    ASSERT_EQ(gui.logs.size(), 1u);
    EXPECT_EQ(gui.logs[0].text, "<sprite name=warning> [9:5:3] Low gold");
    EXPECT_FLOAT_EQ(gui.logs[0].fontSize, 15.75f);

    // The count stays at 1 because the message sent while the window is disabled is not stored,
    // not even for later.
    gui.SetEnabled(false);
    Engine::Debug::Log("unheard");
    EXPECT_EQ(gui.logs.size(), 1u) << "a disabled window does not listen";
    gui.SetEnabled(true);
    gui.ClearLogs();
    EXPECT_TRUE(gui.logs.empty());
}

TEST_F(Window_, TheLogsPageKeepsTheLastLinesOnly) {
    VelkorGUI& gui = Window();
    gui.ClearLogs();
    // Keeps the flood of lines below out of the test's own output. It is switched on again right
    // after the loop, as the setting is not tied to this test.
    Engine::Debug::SetStderrEnabled(false);
    for (std::size_t i = 0; i < VelkorGUI::kLogLines + 20; ++i)
        Engine::Debug::Log("line " + std::to_string(i));
    Engine::Debug::SetStderrEnabled(true);
    ASSERT_EQ(gui.logs.size(), VelkorGUI::kLogLines);
    EXPECT_NE(gui.logs.front().text.find("] line 20"), std::string::npos);
    EXPECT_NE(gui.logs.back().text.find("] line 519"), std::string::npos);
}

TEST_F(Window_, AgentsOfADestroyedComponentGoAndTheirPanelWithTheLast) {
    Gadget* left = AddGadget("Left");
    AddGadget("Right");
    VelkorGUI& gui = Window();
    gui.Show();
    ASSERT_EQ(gui.minions.size(), 2u);
    // Remembers the panel object itself, to show below that the surviving panel is kept and not
    // built anew.
    Minion* right = gui.minions[1].get();
    // Destroys only the component, not its scene object; the panel is gone after the next frame.
    Engine::Destroy(left);
    w.Step();
    ASSERT_EQ(gui.minions.size(), 1u);
    EXPECT_EQ(gui.minions[0].get(), right);

    // Removing agents one by one: the panel goes with its last one.
    while (right->agents.size() > 1)
        gui.Destroy(*right->agents.back());
    ASSERT_EQ(gui.minions.size(), 1u);
    gui.Destroy(*right->agents.front());
    EXPECT_TRUE(gui.minions.empty());
    // A frame with no panels left must run without trouble too.
    w.Step();
}

TEST_F(Window_, WatchingDocksTheAgentAndHidesTheWindowUntilUnwatched) {
    AddGadget();
    VelkorGUI& gui = Window();
    Settings look;
    gui.settings = &look;
    gui.Show();
    // Index 4 is "ranged": three methods come first, then "free" at 3. Its 0 to 20 range makes it
    // a slider.
    Agent& slider = *gui.minions[0]->agents[4];
    ASSERT_EQ(slider.Kind(), AgentKind::Slider);
    slider.Load();
    EXPECT_EQ(slider.watchButtonIcon, look.focus);
    slider.PressWatchButton();
    EXPECT_TRUE(gui.Focusing());
    EXPECT_EQ(gui.focused, &slider);
    EXPECT_EQ(gui.index, 4);
    EXPECT_FALSE(gui.shown);
    EXPECT_EQ(slider.watchButtonIcon, look.close);
    EXPECT_EQ(slider.watchButtonBack, look.back);
    // On a 540 by 1170 screen the docked agent keeps a margin of 25 at the left, top and right:
    // 540 - 2 * 25 = 490 wide, with a height of 200.
    const Engine::Rect docked = slider.self.In({0, 0, 540, 1170});
    EXPECT_EQ(docked, (Engine::Rect{25, 25, 490, 200}));
    gui.Toggle();
    EXPECT_FALSE(gui.shown) << "Toggle does nothing while an agent is watched";

    slider.PressWatchButton();
    EXPECT_FALSE(gui.Focusing());
    EXPECT_TRUE(gui.shown);
    // Once unwatched, the agent fills whatever rectangle it is given again, so no docking offsets
    // stay behind.
    EXPECT_EQ(slider.self.In({0, 0, 540, 1170}), (Engine::Rect{0, 0, 540, 1170}));
    gui.settings = nullptr;
}

TEST_F(Window_, AWatchedAgentWhoseComponentDiesLetsTheWindowGoFirst) {
    Gadget* gadget = AddGadget();
    VelkorGUI& gui = Window();
    gui.Show();
    gui.minions[0]->agents[4]->Watch();
    ASSERT_TRUE(gui.Focusing());
    // Takes the whole scene object away while its slider is docked. The window has to end the
    // watching itself, since Toggle is ignored for as long as an agent is watched.
    Engine::Destroy(&gadget->Owner());
    w.Step();
    EXPECT_FALSE(gui.Focusing());
    EXPECT_TRUE(gui.minions.empty());
    gui.Toggle();
    EXPECT_FALSE(gui.shown) << "the window opened again when its watched agent went";
    gui.Toggle();
    EXPECT_TRUE(gui.shown) << "and toggles as before";
}

TEST_F(Window_, ResizeLaysOutLivePanelsFromTheirOwnComponents) {
    Gadget* left = AddGadget("Left");
    AddGadget("Right");
    VelkorGUI& gui = Window();
    Settings look;
    gui.settings = &look;
    gui.Show();
    // Puts a line on the logs page before the resize, so that the font size of existing lines can
    // be checked as well.
    Engine::Debug::Log("a line");
    // The left panel's agents are removed by hand, so records and panels fall out of step.
    Minion& leftPanel = *gui.minions[0];
    while (!leftPanel.agents.empty())
        gui.Destroy(*leftPanel.agents.back());
    Engine::Destroy(left);
    // No frame runs between the destruction and the resize. Panel 0 now belongs to Right, so a
    // title taken from the first record instead of the panel's own component would name the wrong
    // object.
    gui.Resize(1);
    // Resize writes the new size into the settings object the window was given.
    EXPECT_FLOAT_EQ(look.size, 1);
    ASSERT_EQ(gui.minions.size(), 1u);
    EXPECT_EQ(gui.minions[0]->fieldLayout, Engine::Vector2(400, 200));
    EXPECT_EQ(gui.minions[0]->title,
              "<size=12>Class </size><size=21><b>InspectorTesting.Gadget</b></size><size=12> "
              "Object </size><size=21><b>Right</b></size>");
    EXPECT_FLOAT_EQ(gui.logs.back().fontSize, 21);
    w.Step();
    gui.settings = nullptr;
}

} // namespace
