/*
 * Runs the inspector window: it turns scanned records into panels of agents, ticks them every
 * frame and collects log lines. Start and Show both rebuild through Refresh, which drops the old
 * panels, scans again and asks Agent for an editor per marked field. Destroy only moves a panel or
 * agent to a removed list; Update empties those lists after its ticks, so raw pointers taken
 * earlier in the frame still point at live objects. Focus hides the window around one agent, and
 * UnFocus brings it back with new panels.
 */
#include "toolkit/inspector/VelkorGUI.h"

#include "toolkit/inspector/CounterAgent.h"
#include "toolkit/inspector/DropAgent.h"
#include "toolkit/inspector/InputFieldAgent.h"
#include "toolkit/inspector/InspectorView.h"
#include "toolkit/inspector/MethodAgent.h"
#include "toolkit/inspector/Settings.h"
#include "toolkit/inspector/SliderAgent.h"
#include "toolkit/inspector/ToggleAgent.h"
#include "toolkit/inspector/Velkor.h"
#include "toolkit/inspector/VectorAgent.h"

#include "platform/debugui/DebugGuiSystem.h"
#include "platform/reflection/Reflection.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/World.h"

#include <algorithm>
#include <cmath>

namespace VorplexTools::Velkor {

namespace {

// A range counts when its squared length reaches the float value of 1e-5 squared.
bool HasRange(float min, float max) {
    // The test measures distance from (0, 0), not the gap between the bounds: (0, 0) gives 0 and
    // is no range, while (0, 1) gives 1 and (5, 5) gives 50, so both count.
    return min * min + max * max >= 9.9999994e-11f;
}

// Hands ownership of `item` from one list to the other, matching by address. The object itself
// stays where it is, so raw pointers to it remain valid; an item that is not in `from` is left
// alone.
template <typename T>
void Take(std::vector<std::unique_ptr<T>>& from, T& item, std::vector<std::unique_ptr<T>>& to) {
    auto it =
        std::find_if(from.begin(), from.end(), [&](const std::unique_ptr<T>& p) { return p.get() == &item; });
    if (it == from.end()) return;
    to.push_back(std::move(*it));
    from.erase(it);
}

} // namespace

void VelkorGUI::Bind(Engine::TypeBuilder<VelkorGUI>& b) {
    b.Field("settings", &VelkorGUI::settings);
}

const Settings& VelkorGUI::Look() const {
    // One constant instance serves every window without settings, so the returned reference
    // outlives the call.
    static const Settings defaults;
    return settings ? *settings : defaults;
}

void VelkorGUI::OnEnable() {
    if (auto* overlay = GetWorld().GetSystem<Engine::DebugGuiSystem>()) {
        overlay->SetFont(Look().basic);
        // The drawer captures `this`, so it is registered with `this` as its owner too: OnDisable
        // removes it by that key. The log handler below follows the same rule.
        overlay->AddDrawer([this, overlay] { InspectorView::Draw(*this, *overlay); }, this);
    }
    Engine::Debug::OnMessage().Add([this](const std::string& message, const std::string& trace,
                                          Engine::LogType type) { Log(message, trace, type); },
                                   this);
}

void VelkorGUI::OnDisable() {
    if (auto* overlay = GetWorld().GetSystem<Engine::DebugGuiSystem>()) overlay->RemoveDrawers(this);
    Engine::Debug::OnMessage().RemoveOwner(this);
}

void VelkorGUI::Start() {
    GetWorld().KeepAcrossLoads(&Owner());
    OpenAgents();
    Refresh();
}

void VelkorGUI::OnDestroy() {
    // These two point into the panels, so they are reset before the panels are freed.
    focused = nullptr;
    parent = nullptr;
    minions.clear();
    removedMinions_.clear();
    removedAgents_.clear();
}

void VelkorGUI::Update() {
    if (GetWorld().GetInput().GetKeyDown("`")) Toggle();
    const float dt = GetWorld().GetClock().UnscaledDeltaTime();
    // A tick may destroy agents or rebuild the window, which changes the lists being walked. The
    // loops therefore run over copies of the raw pointers.
    std::vector<Minion*> panels;
    for (auto& m : minions)
        panels.push_back(m.get());
    for (Minion* panel : panels) {
        if (panel->removed) continue;
        std::vector<::VorplexTools::Velkor::Agent*> agents;
        for (auto& a : panel->agents)
            agents.push_back(a.get());
        // Destroying a panel does not set the flag on its agents, so both flags are checked again
        // before each tick.
        for (auto* agent : agents)
            if (!agent->removed && !panel->removed) agent->Tick(dt);
    }
    // Emptying these lists any earlier would leave the pointer copies above dangling.
    removedAgents_.clear();
    removedMinions_.clear();
}

void VelkorGUI::OpenAgents() {
    page = Page::Agents;
    agentsPanel = true;
    logsPanel = false;
    agentsButtonImage = Look().button;
    logsButtonImage = Look().dark;
}

void VelkorGUI::OpenLogs() {
    page = Page::Logs;
    agentsPanel = false;
    logsPanel = true;
    agentsButtonImage = Look().dark;
    logsButtonImage = Look().button;
}

std::string VelkorGUI::LogText(const std::string& message, Engine::LogType type, int hour, int minute,
                               int second) {
    std::string icon;
    switch (type) {
    case Engine::LogType::Error:
        icon = "<sprite name=error>";
        break;
    case Engine::LogType::Warning:
        icon = "<sprite name=warning>";
        break;
    case Engine::LogType::Log:
        icon = "<sprite name=log>";
        break;
    }
    // Numbers are not padded with zeros: 9, 5 and 3 give [9:5:3].
    return icon + " [" + std::to_string(hour) + ":" + std::to_string(minute) + ":" + std::to_string(second) +
           "] " + message;
}

void VelkorGUI::Log(const std::string& log, const std::string&, Engine::LogType type) {
    const Engine::LocalDateTime now = GetWorld().GetClock().LocalNow();
    logs.push_back({LogText(log, type, now.hour, now.minute, now.second), Look().H()});
    while (logs.size() > kLogLines)
        logs.pop_front();
}

void VelkorGUI::ClearLogs() {
    logs.clear();
}

void VelkorGUI::Clear() {
    // Each call takes the last panel out of the list. Going through Destroy instead of clearing
    // the vector lets go of watched agents and keeps the panels alive until Update frees them.
    while (!minions.empty())
        Destroy(*minions.back());
}

void VelkorGUI::Refresh() {
    Clear();
    Velkor::Scan(GetWorld().FindAll<Engine::Component>());
    const Settings& look = Look();
    for (const Velkor::Minion& record : Velkor::Minions()) {
        // Records hold weak references, so a component that has died since the scan gets no panel.
        Engine::Component* component = record.mono.Get();
        if (!component) continue;
        auto panel = std::make_unique<Minion>();
        panel->manager = this;
        panel->component = component;
        panel->title = Minion::Title(*component, look);
        for (const Velkor::MethodReference& m : record.methods) {
            auto agent = std::make_unique<MethodAgent>();
            agent->manager = panel.get();
            agent->Load(*m.info, *component, m.attribute);
            panel->Add(std::move(agent), false);
        }
        for (const Velkor::FieldReference& f : record.fields) {
            // A null agent means that the value's kind has no editor: the field is left out and
            // its type name logged, but the panel is still added, even if it ends up empty.
            if (auto agent = Agent(*component, f.field, f.attribute)) {
                panel->Add(std::move(agent), true);
                continue;
            }
            const FieldValue v = ReadField(*component, f.field);
            Engine::Debug::Log(v.typeName + " isn't supported (yet) in the Velkor inspector :(");
        }
        panel->Layout(look);
        panel->self = true;
        minions.push_back(std::move(panel));
    }
}

std::unique_ptr<Agent> VelkorGUI::Agent(Engine::Component& component, const std::string& name,
                                        const Command& marker) {
    const FieldValue v = ReadField(component, name);
    std::unique_ptr<::VorplexTools::Velkor::Agent> agent;
    // Sets the target and field before the agent's Load runs, because Load shows the current
    // value; a toggle without a target would show false.
    auto place = [&](auto made) {
        made->target = &component;
        made->field = name;
        return made;
    };
    switch (v.kind) {
    case ValueKind::Float:
        // A range takes precedence over a step: range (0, 1) with step 0.5 gives a slider, step
        // 0.5 alone a counter, and neither a plain input.
        if (HasRange(marker.rangeFloat.first, marker.rangeFloat.second)) {
            auto slider = place(std::make_unique<SliderAgent>());
            slider->Load(marker.rangeFloat.first, marker.rangeFloat.second);
            return slider;
        }
        if (marker.stepFloat == 0) {
            auto input = place(std::make_unique<InputFieldAgent>());
            input->Load();
            return input;
        } else {
            auto counter = place(std::make_unique<CounterAgent>());
            counter->Load(marker.stepFloat);
            return counter;
        }
    case ValueKind::Int:
        // Integer bounds become floats here and in the slider, so bounds beyond 2^24 in size may
        // be rounded.
        if (HasRange(static_cast<float>(marker.rangeInt.first), static_cast<float>(marker.rangeInt.second))) {
            auto slider = place(std::make_unique<SliderAgent>());
            slider->Load(static_cast<float>(marker.rangeInt.first),
                         static_cast<float>(marker.rangeInt.second));
            return slider;
        }
        if (marker.stepInt != 0) {
            auto counter = place(std::make_unique<CounterAgent>());
            counter->Load(static_cast<float>(marker.stepInt));
            return counter;
        } else {
            auto input = place(std::make_unique<InputFieldAgent>());
            input->Load();
            return input;
        }
    case ValueKind::String: {
        auto input = place(std::make_unique<InputFieldAgent>());
        input->Load();
        return input;
    }
    case ValueKind::Bool: {
        auto toggle = place(std::make_unique<ToggleAgent>());
        toggle->Load();
        return toggle;
    }
    case ValueKind::Enum: {
        auto drop = place(std::make_unique<DropAgent>());
        drop->Load();
        return drop;
    }
    case ValueKind::Vector2:
    case ValueKind::Vector3: {
        auto vector = place(std::make_unique<VectorAgent>());
        vector->Load();
        return vector;
    }
    default:
        return nullptr;
    }
}

void VelkorGUI::Hide() {
    // The panels stay in place and Update keeps ticking them while hidden, which includes a
    // watched agent.
    header = background = false;
    shown = false;
}

void VelkorGUI::Show() {
    Refresh();
    header = background = true;
    shown = true;
}

void VelkorGUI::Toggle() {
    if (Focusing()) return;
    if (shown)
        Hide();
    else
        Show();
}

void VelkorGUI::Resize(float size) {
    if (settings) settings->size = size;
    const Settings& look = Look();
    // Panels and records can fall out of step (a component died since the scan): each live panel
    // is laid out from its own component.
    for (auto& panel : minions)
        if (panel->component.Exists()) panel->Layout(look);
    // Each line stores its own font size, so older lines need the new one as well. With a header
    // size of 21, a size of 0.75 gives 15.75.
    for (LogLine& line : logs)
        line.fontSize = look.H();
}

void VelkorGUI::Destroy(Minion& minion) {
    if (minion.removed) return;
    for (auto& agent : minion.agents)
        if (agent->watched) agent->UnWatch();
    // The flag makes a second Destroy return at once. It is set right before the panel leaves the
    // list, since Clear would loop forever on a flagged panel still in it.
    minion.removed = true;
    Take(minions, minion, removedMinions_);
}

void VelkorGUI::Destroy(::VorplexTools::Velkor::Agent& agent) {
    if (agent.removed) return;
    // A watched agent keeps the window focused: let it go first, or Toggle would never open it again.
    if (agent.watched) agent.UnWatch();
    agent.removed = true;
    Minion* panel = agent.manager;
    // An agent without a panel is only flagged; whoever owns it has to free it.
    if (!panel) return;
    Take(panel->agents, agent, removedAgents_);
    if (panel->agents.empty()) Destroy(*panel);
}

void VelkorGUI::Focus(::VorplexTools::Velkor::Agent& agent) {
    if (Focusing()) return;
    focused = &agent;
    parent = agent.manager;
    // Stays -1 when the agent is not in its panel's list; the third agent gives 2.
    index = -1;
    if (parent)
        for (std::size_t i = 0; i < parent->agents.size(); ++i)
            if (parent->agents[i].get() == &agent) index = static_cast<int>(i);
    // The old width is saved before it is overwritten, for UnFocus to put back. A screen 1081 wide
    // gives the agent 540.
    width = agent.self.width;
    agent.self.width = std::floor(static_cast<float>(GetWorld().GetScreen().width) / 2);
    Hide();
}

void VelkorGUI::UnFocus() {
    if (!focused) return;
    focused->self.width = width;
    // The focus is cleared before Show, whose Refresh discards every panel; otherwise `focused`
    // would keep pointing at an agent that is soon freed, and Toggle would stay blocked.
    focused = nullptr;
    parent = nullptr;
    index = -1;
    width = 0;
    Show();
}

} // namespace VorplexTools::Velkor
