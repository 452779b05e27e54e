/*
 * Draws the inspector anew each frame from the state of the window, its panels and their agents.
 * Draw lays out the corner button, the header, the content and the docked agent, while DrawPanel,
 * DrawAgent and DrawEditor descend from a panel to the control for each kind of agent. Most user
 * actions are queued in the Frame and run after the last window is closed, so the lists being
 * walked stay unchanged. Selection and pointer state are the exception and change during drawing.
 */
#include "toolkit/inspector/InspectorView.h"

#include "toolkit/inspector/CounterAgent.h"
#include "toolkit/inspector/DropAgent.h"
#include "toolkit/inspector/InputFieldAgent.h"
#include "toolkit/inspector/MethodAgent.h"
#include "toolkit/inspector/Settings.h"
#include "toolkit/inspector/SliderAgent.h"
#include "toolkit/inspector/ToggleAgent.h"
#include "toolkit/inspector/VectorAgent.h"
#include "toolkit/inspector/VelkorGUI.h"

#include "platform/debugui/DebugGui.h"
#include "platform/debugui/DebugGuiSystem.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace VorplexTools::Velkor::InspectorView {

namespace {

namespace Gui = Engine::DebugGui;
using Engine::Color;
using Engine::Rect;
using Engine::Vector2;

const Color kText{0.93f, 0.93f, 0.95f, 1};
const Color kPanel{0.19f, 0.19f, 0.22f, 0.97f};
const Color kCell{0.24f, 0.24f, 0.28f, 1};
const Color kClear{0, 0, 0, 0};

// One frame's drawing: sizes in pixels from the settings' units, and the user's actions, applied
// once the frame is drawn so that nothing drawn is removed under the drawing.
struct Frame {
    VelkorGUI& gui;
    const Settings& look;
    float u; // pixels a unit
    float h; // header text, pixels
    float p; // paragraph text, pixels
    std::vector<std::function<void()>> actions;

    // Actions hold references to agents and the window, which must stay alive until the queue has
    // run. Local results such as a slider position are captured by copy, because the locals are
    // gone by then.
    void Later(std::function<void()> action) { actions.push_back(std::move(action)); }
};

Gui::Icon IconOf(const Agent& agent, const Settings& look) {
    // The agent stores a picture name, not an icon, so the name is compared with the settings;
    // anything other than the close picture shows as focus.
    return agent.watchButtonIcon == look.close ? Gui::Icon::Close : Gui::Icon::Focus;
}

// Declared ahead because a method's editor draws the editors of its arguments through this same
// function.
void DrawEditor(Frame& f, Agent& agent, float width);

void DrawInput(Frame& f, InputFieldAgent& input, float width) {
    bool active = false;
    const bool done = Gui::InputText("##input", input.input, width, f.h, active);
    // Focus is passed on only when it changes, and at once, so that the agent's tick stops
    // replacing the text as soon as typing begins.
    if (active && !input.selected) input.Select();
    if (!active && input.selected) input.Deselect();
    if (done) f.Later([&input] { input.InputEdit(); });
}

void DrawEditor(Frame& f, Agent& agent, float width) {
    // The agent's address scopes the ids, since labels such as "##input" repeat from one agent to
    // the next.
    Gui::PushId(&agent);
    switch (agent.Kind()) {
    case AgentKind::Toggle: {
        auto& toggle = static_cast<ToggleAgent&>(agent);
        NiceToggle& t = toggle.niceToggle;
        if (Gui::Switch("##switch", t.backSize * f.u, t.backColor, t.knobSize * f.u, t.p * f.u, t.text,
                        t.textColor, t.alignLeft, f.h))
            f.Later([&t] { t.Press(); });
        break;
    }
    case AgentKind::InputField:
        DrawInput(f, static_cast<InputFieldAgent&>(agent), width);
        break;
    case AgentKind::Counter: {
        auto& counter = static_cast<CounterAgent&>(agent);
        // With a width of 300 and a text height of 20, each button gets max(60, 84) = 84 and the
        // middle 300 - 168 - 16 = 116. On a narrow panel the middle is held at 1 or more.
        const float button = std::max(f.h * 3, width * 0.28f);
        if (Gui::Button(counter.backwardText, {button, f.h * 1.8f}, f.look.forward, f.h))
            f.Later([&counter] { counter.Press(-1); });
        Gui::SameLine();
        // A button serves as a centred label here: its background is clear and its result is
        // ignored.
        Gui::Button(counter.currentText, {std::max(1.0f, width - 2 * button - 16), f.h * 1.8f}, kClear, f.h);
        Gui::SameLine();
        if (Gui::Button(counter.forwardText, {button, f.h * 1.8f}, f.look.forward, f.h))
            f.Later([&counter] { counter.Press(1); });
        break;
    }
    case AgentKind::Slider: {
        auto& slider = static_cast<SliderAgent&>(agent);
        float t = slider.slider;
        bool held = false;
        if (Gui::Slider("##slider", t, width, f.h, held)) f.Later([&slider, t] { slider.Move(t); });
        // Comparing with the agent's own flag turns the continuous held state into separate press
        // and release calls.
        if (held && !slider.pointed) slider.PointerDown();
        if (!held && slider.pointed) slider.PointerUp();
        Gui::RichText(slider.minText + "   <b>" + slider.currentText + "</b>   " + slider.maxText, f.p * 1.4f,
                      kText);
        break;
    }
    case AgentKind::Drop: {
        auto& drop = static_cast<DropAgent&>(agent);
        int selected = drop.selected;
        // The combo changes the local index; the agent's selection moves when the queued Choose
        // runs.
        if (Gui::Combo("##drop", drop.dropdown, selected, width, drop.content * f.u * 0.5f, f.h))
            f.Later([&drop, selected] { drop.Choose(selected); });
        break;
    }
    case AgentKind::Vector: {
        auto& vector = static_cast<VectorAgent&>(agent);
        // The 8 pixel gaps are taken off before dividing: three inputs in 300 get (300 - 16) / 3,
        // about 94.7 each. The count must be at least 1.
        const float each =
            (width - 8.0f * static_cast<float>(vector.count - 1)) / static_cast<float>(vector.count);
        for (int i = 0; i < vector.count; ++i) {
            if (i > 0) Gui::SameLine(8);
            // Each component gets its own id scope, as DrawInput uses the same label for all of
            // them.
            Gui::PushId(&vector.inputs[static_cast<std::size_t>(i)]);
            DrawInput(f, vector.inputs[static_cast<std::size_t>(i)], each);
            Gui::PopId();
        }
        break;
    }
    case AgentKind::Method: {
        auto& method = static_cast<MethodAgent&>(agent);
        for (auto& editor : method.editors) {
            // An argument may have no editor; its slot is passed over, and the rest are drawn with
            // a name but no watch button.
            if (!editor) continue;
            Gui::RichText(editor->noon, f.p * 1.3f, kText);
            DrawEditor(f, *editor, width);
        }
        if (Gui::Button("Execute", {width, f.h * 1.8f}, f.look.button, f.h))
            f.Later([&method] { method.Execute(); });
        break;
    }
    }
    Gui::PopId();
}

// An agent with its name and watch button over its editor.
void DrawAgent(Frame& f, Agent& agent, float width) {
    Gui::PushId(&agent);
    const float button = f.h * 1.6f;
    // Room for the button and its gap is reserved only when there is one: at a text height of 20
    // the button is 32, leaving a label of 260 out of 300.
    const float label = width - (agent.watchButton ? button + 8 : 0);
    // A method gets a taller box and its label is passed without bold tags.
    Gui::BeginBox("##name", {label, agent.Kind() == AgentKind::Method ? f.h * 2.6f : f.h * 1.5f}, kClear);
    Gui::RichText(agent.Kind() == AgentKind::Method ? agent.noon : "<b>" + agent.noon + "</b>", f.h * 0.9f,
                  kText, f.u);
    Gui::EndBox();
    if (agent.watchButton) {
        Gui::SameLine(8);
        if (Gui::IconButton("##watch", IconOf(agent, f.look), {button, button}, agent.watchButtonBack))
            f.Later([&agent] { agent.PressWatchButton(); });
    }
    DrawEditor(f, agent, width);
    Gui::PopId();
}

void DrawPanel(Frame& f, Minion& panel) {
    Gui::PushId(&panel);
    const float width = Gui::AvailableWidth();
    Gui::RichText(panel.title, f.p, kText, f.u);
    Gui::Space(4);
    for (auto& agent : panel.agents) {
        // Field agents wait for the grid below, and the focused agent is left out because Draw
        // shows it docked.
        if (agent->inFieldHolder || agent.get() == f.gui.focused) continue;
        // The address makes the box id unique even when two agents share a name.
        Gui::BeginBox("##method" + std::to_string(reinterpret_cast<std::uintptr_t>(agent.get())), {width, 0},
                      kCell);
        DrawAgent(f, *agent, Gui::AvailableWidth());
        Gui::EndBox();
    }
    // Field agents in a grid of the panel's cells, as many columns as fit.
    const float cell = std::max(1.0f, panel.fieldLayout.x * f.u);
    // A width of 500 and cells of 160 give 3 columns, each then stretched to (500 - 16) / 3, about
    // 161.3. At least one column is kept when the panel is narrower than a cell, which also keeps
    // the division and the remainder below from using zero.
    const int columns = std::max(1, static_cast<int>(width / cell));
    const float cellWidth = (width - 8.0f * static_cast<float>(columns - 1)) / static_cast<float>(columns);
    int column = 0;
    for (auto& agent : panel.agents) {
        if (!agent->inFieldHolder || agent.get() == f.gui.focused) continue;
        if (column > 0) Gui::SameLine(8);
        Gui::BeginBox("##field" + std::to_string(reinterpret_cast<std::uintptr_t>(agent.get())),
                      {cellWidth, panel.fieldLayout.y * f.u * 0.75f}, kCell);
        DrawAgent(f, *agent, Gui::AvailableWidth());
        Gui::EndBox();
        // Advances for drawn agents alone, so a skipped one leaves no hole; at 0 the next box
        // starts a new row.
        column = (column + 1) % columns;
    }
    Gui::PopId();
}

} // namespace

void Draw(VelkorGUI& gui, Engine::DebugGuiSystem& overlay) {
    const Settings& look = gui.Look();
    const float u = overlay.Scale() * 1.25f;
    // Sizes are worked out once here, so everything drawn in this frame shares one scale even if a
    // resize is queued.
    Frame f{gui, look, u, look.H() * u, look.P() * u, {}};
    const Engine::Screen& screen = gui.GetWorld().GetScreen();
    const Rect safe = screen.safeArea;
    const float corner = 52 * overlay.Scale();

    // The corner button toggles the window.
    const Rect cornerRect{safe.x + safe.width - corner - 8, safe.y + safe.height - corner - 8, corner,
                          corner};
    // End is called only when Begin returned true, and the other windows below follow the same
    // pairing.
    if (Gui::Begin("velkor corner", cornerRect, kClear, false)) {
        if (Gui::IconButton("##toggle", Gui::Icon::Menu, {corner - 16, corner - 16}, look.dark))
            f.Later([&gui] { gui.Toggle(); });
        Gui::End();
    }

    if (gui.shown) {
        const float headerHeight = f.h * 2.6f;
        // Heights count from the bottom. With a safe area 800 high from 0, a corner of 52 and a
        // header of 52, the header starts at 800 - 52 - 16 - 52 = 680 and ends at 732, 8 below the
        // corner button.
        const Rect header{safe.x + 8, safe.y + safe.height - corner - 16 - headerHeight, safe.width - 16,
                          headerHeight};
        if (Gui::Begin("velkor header", header, look.dark, false)) {
            const float button = f.h * 5;
            if (Gui::Button("Agents", {button, f.h * 1.8f}, gui.agentsButtonImage, f.h))
                f.Later([&gui] { gui.OpenAgents(); });
            Gui::SameLine();
            if (Gui::Button("Logs", {button, f.h * 1.8f}, gui.logsButtonImage, f.h))
                f.Later([&gui] { gui.OpenLogs(); });
            Gui::SameLine();
            if (gui.logsPanel) {
                if (Gui::Button("Clear", {button, f.h * 1.8f}, look.forward, f.h))
                    f.Later([&gui] { gui.ClearLogs(); });
                Gui::SameLine();
            }
            // The size slider runs from half size to one and a half.
            float t = std::clamp(look.size - 0.5f, 0.0f, 1.0f);
            bool held = false;
            if (Gui::Slider("##size", t, Gui::AvailableWidth(), f.h, held))
                f.Later([&gui, t] { gui.Resize(0.5f + t); });
            Gui::End();
        }
        // With the header at 680 the content runs from 8 to 672, again leaving a gap of 8.
        const Rect content{safe.x + 8, safe.y + 8, safe.width - 16, header.y - safe.y - 16};
        if (Gui::Begin("velkor content", content, Color(look.dark.r, look.dark.g, look.dark.b, 0.94f),
                       true)) {
            if (gui.agentsPanel) {
                for (auto& panel : gui.minions) {
                    // A removed panel can still be in the list during this frame, so it is skipped
                    // here.
                    if (panel->removed || !panel->self) continue;
                    Gui::BeginBox("##panel" + std::to_string(reinterpret_cast<std::uintptr_t>(panel.get())),
                                  {Gui::AvailableWidth(), 0}, kPanel);
                    DrawPanel(f, *panel);
                    Gui::EndBox();
                    Gui::Space(6);
                }
            } else {
                for (const VelkorGUI::LogLine& line : gui.logs)
                    Gui::RichText(line.text, line.fontSize * u * 0.8f, kText);
            }
            Gui::End();
        }
    }

    // Drawn whether or not the window is shown, since a watched agent stays up while the window is
    // hidden. Its layout is resolved against the full screen, not the safe area.
    if (Agent* watched = gui.focused) {
        const Rect docked =
            watched->self.In(Rect{0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)});
        if (Gui::Begin("velkor watched", docked, Color(look.dark.r, look.dark.g, look.dark.b, 0.94f),
                       false)) {
            DrawAgent(f, *watched, Gui::AvailableWidth());
            Gui::End();
        }
    }

    // Runs in the order the actions were queued, after all drawing, so their effects show from the
    // next frame. An action must not queue another one, as growing the vector would invalidate
    // this loop.
    for (auto& action : f.actions)
        action();
}

} // namespace VorplexTools::Velkor::InspectorView
