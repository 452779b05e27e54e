/*
 * Owns the editors of one component's panel and derives the grid cell and title from the settings'
 * size.
 */
#include "toolkit/inspector/Minion.h"

#include "toolkit/inspector/Settings.h"

#include "platform/reflection/Reflection.h"
#include "platform/reflection/TypeName.h"
#include "platform/runtime/SceneObject.h"

namespace VorplexTools::Velkor {

// Editors are held by pointer, so the returned reference survives later additions to the list.
Agent& Minion::Add(std::unique_ptr<Agent> agent, bool inFieldHolder) {
    agent->manager = this;
    agent->inFieldHolder = inFieldHolder;
    agents.push_back(std::move(agent));
    return *agents.back();
}

void Minion::Layout(const Settings& settings) {
    // At size 0.75 a cell is 300 by 150.
    fieldLayout = {400 * settings.size, 200 * settings.size};
    // Once the component is gone the last title stays.
    if (const Engine::Component* c = component.Get()) title = Title(*c, settings);
}

std::string Minion::Title(const Engine::Component& component, const Settings& settings) {
    const std::string h = ShortestFloat(settings.H());
    const std::string p = ShortestFloat(settings.P());
    const Engine::TypeInfo* type = Engine::Registry::Get().TypeOf(component);
    // A class the registry doesn't know is named from its C++ type information instead.
    const std::string className = type ? type->fullName : Engine::FullTypeName(typeid(component));
    return "<size=" + p + ">Class </size><size=" + h + "><b>" + className + "</b></size><size=" + p +
           "> Object </size><size=" + h + "><b>" + component.Owner().Name() + "</b></size>";
}

} // namespace VorplexTools::Velkor
