#pragma once
// The debug inspector's window. The agents page holds a panel per live component with marked
// members (see Velkor), one agent per member; the logs page the last lines of the debug log with an
// icon and a time stamp. One agent at a time can be watched: docked at the bottom of the screen
// while the window is hidden. The backquote key toggles the window; the view (InspectorView) draws
// it through the debug overlay, when the world has one, and wires its buttons and slider to Toggle,
// OpenAgents, OpenLogs, ClearLogs and Resize.
#include "toolkit/inspector/Agent.h"
#include "toolkit/inspector/Command.h"
#include "toolkit/inspector/Minion.h"

#include "platform/base/Log.h"
#include "platform/reflection/Binding.h"
#include "platform/runtime/Component.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace VorplexTools::Velkor {

class Settings;

class VelkorGUI : public Engine::Component {
public:
    static void Bind(Engine::TypeBuilder<VelkorGUI>& b);

    // The logs page keeps this many lines, dropping the oldest.
    static constexpr std::size_t kLogLines = 500;

    enum class Page { Agents, Logs };
    struct LogLine {
        std::string text;
        float fontSize = 0;
    };

    Settings* settings = nullptr;
    bool shown = false;
    bool header = false, background = false; // active while shown
    Page page = Page::Agents;
    bool agentsPanel = true, logsPanel = false;
    Engine::Color agentsButtonImage{0, 0, 0, 1}, logsButtonImage{0, 0, 0, 1};
    std::vector<std::unique_ptr<Minion>> minions;
    std::deque<LogLine> logs;
    // The watched agent, the panel it belongs to, its width and place there before.
    ::VorplexTools::Velkor::Agent* focused = nullptr;
    Minion* parent = nullptr;
    float width = 0;
    int index = -1;

    // The settings, or the defaults without any.
    const Settings& Look() const;

    void OpenAgents();
    void OpenLogs();
    void Log(const std::string& log, const std::string& trace, Engine::LogType type);
    void ClearLogs();
    // Rebuilds every panel from a new scan of the active components.
    void Refresh();
    void Clear();
    // The editor for a component's field, chosen by the field's current value; none for a value
    // without an editor.
    std::unique_ptr<::VorplexTools::Velkor::Agent> Agent(Engine::Component& component,
                                                         const std::string& name, const Command& marker);
    void Hide();
    void Show();
    // Nothing while an agent is watched.
    void Toggle();
    void Resize(float size);
    void Destroy(Minion& minion);
    // Removes the agent from its panel, and the panel once it has no agent left.
    void Destroy(::VorplexTools::Velkor::Agent& agent);
    bool Focusing() const { return focused != nullptr; }
    void Focus(::VorplexTools::Velkor::Agent& agent);
    void UnFocus();

    // The log-line text: icon, " [h:m:s] ", message.
    static std::string LogText(const std::string& message, Engine::LogType type, int hour, int minute,
                               int second);

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // Removed panels and agents live until the end of the frame: the window may be walking them.
    std::vector<std::unique_ptr<Minion>> removedMinions_;
    std::vector<std::unique_ptr<::VorplexTools::Velkor::Agent>> removedAgents_;
};

} // namespace VorplexTools::Velkor
