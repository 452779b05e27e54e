#pragma once
// An agent: the editor of one marked member (or of one argument of a marked method) of a live
// component. It keeps its display in step with the member every frame, writes edits back into the
// component, and can be watched: docked at the bottom of the screen while the window is hidden.
#include "toolkit/inspector/FieldValue.h"

#include "platform/base/Event.h"
#include "platform/base/Math.h"
#include "platform/base/Object.h"

#include <string>

namespace Engine {
class Component;
struct FieldInfo;
} // namespace Engine

namespace VorplexTools::Velkor {

class Minion;
class Settings;
class VelkorGUI;

enum class AgentKind { Toggle, InputField, Counter, Slider, Drop, Vector, Method };

// Where an agent sits in its parent's rectangle, as anchors (fractions of the parent), offsets of
// its corners from them (pixels) and a pivot.
struct AgentLayout {
    Engine::Vector2 anchorMin{0, 0}, anchorMax{1, 1};
    Engine::Vector2 offsetMin{0, 0}, offsetMax{0, 0};
    Engine::Vector2 pivot{0.5f, 0.5f};
    float width = 0; // the width the panel gives it; 0: the panel decides

    // The rectangle in a parent rectangle (origin bottom left).
    Engine::Rect In(const Engine::Rect& parent) const;
};

class Agent {
public:
    virtual ~Agent() = default;
    virtual AgentKind Kind() const = 0;

    AgentLayout self;
    float sizeAnim = 0; // the pulse still to play, 1 down to 0
    bool watchButton = false;
    Engine::Color watchButtonBack{0, 0, 0, 1};
    std::string watchButtonIcon; // a picture name of the settings (focus or close)
    bool watched = false;
    std::string noon; // the name label
    Minion* manager = nullptr;
    Engine::Weak<Engine::Component> target;
    bool linked = false; // never removed when its target is gone
    std::string field;   // member or parameter name
    FieldValue value;    // last value written or edited
    Engine::Event<> onEdit;
    AgentLayout saved; // the layout before docking
    bool inFieldHolder = false;
    bool removed = false; // taken out of its panel; gone at the end of the frame

    virtual void Load();
    // Stores v into the target's field when valid; a new value plays the size pulse and is kept.
    virtual void Write(const FieldValue& v);
    // Keeps v, writes it and tells `onEdit`.
    virtual void Edit(const FieldValue& v);
    // The field's current value when valid, else the last one kept.
    virtual FieldValue Value() const;
    // Every frame: refreshes the label, or removes the agent once its target is gone.
    virtual void Tick(float dt);

    void Watch();
    void UnWatch();
    // Whatever the watch button is bound to now.
    void PressWatchButton();
    const Engine::FieldInfo* Field() const;
    bool Valid() const;
    VelkorGUI* Window() const;

protected:
    // The agent's own per-frame work, after the base's; not called once the agent is removed.
    virtual void OnTick(float /*dt*/) {}
    void RefreshWatchButton();
};

// The settings of the agent's window, or the defaults.
const Settings& SettingsOf(const Agent& agent);

} // namespace VorplexTools::Velkor
