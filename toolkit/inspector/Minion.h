#pragma once
// A panel of the agents page: the editors of one component's marked members under a title naming
// the component's class and its scene object. Method agents come first, then the field agents in a
// grid.
#include "toolkit/inspector/Agent.h"

#include "platform/base/Math.h"
#include "platform/base/Object.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Component;
}

namespace VorplexTools::Velkor {

class Settings;
class VelkorGUI;

class Minion {
public:
    VelkorGUI* manager = nullptr;
    std::string title;
    bool self = false;                 // active
    Engine::Vector2 fieldLayout{0, 0}; // the grid's cell size
    std::vector<std::unique_ptr<Agent>> agents;
    // The component the panel shows: a resize rebuilds the title from it while it lives.
    Engine::Weak<Engine::Component> component;
    bool removed = false; // taken out of the window; gone at the end of the frame

    // Takes the agent into the panel (field agents go into the grid).
    Agent& Add(std::unique_ptr<Agent> agent, bool inFieldHolder);
    // Sets the grid's cells and the title for the settings' size.
    void Layout(const Settings& settings);

    // "<size=P>Class </size><size=H><b>Full.Class.Name</b></size><size=P> Object
    // </size><size=H><b>name</b></size>"
    static std::string Title(const Engine::Component& component, const Settings& settings);
};

} // namespace VorplexTools::Velkor
