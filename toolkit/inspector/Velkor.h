#pragma once
// The inspector's registry: which live components have members marked with a Command, and which
// members. A field counts when it is a registered instance field that is public to the inspector
// (a field bound with `.Meta("private")` is not); a method counts when it is a registered instance
// method, public or not, carrying a Command itself or on the base declaration it overrides.
#include "toolkit/inspector/Command.h"

#include "platform/base/Object.h"

#include <string>
#include <vector>

namespace Engine {
class Component;
struct MethodInfo;
} // namespace Engine

namespace VorplexTools::Velkor {

class Velkor {
public:
    struct FieldReference {
        std::string field;
        Command attribute;
    };
    struct MethodReference {
        const Engine::MethodInfo* info; // the most derived declaration, callable through the registry
        Command attribute;
    };
    struct Minion {
        Engine::Weak<Engine::Component> mono;
        std::vector<FieldReference> fields;
        std::vector<MethodReference> methods;
    };

    // One record per component with at least one marked member, in the order found; the current
    // world's.
    static std::vector<Minion>& Minions();

    // Rebuilds the records from the given components, in their order.
    static void Scan(const std::vector<Engine::Component*>& components);
    // The record of `component`, or nullptr.
    static Minion* Find(const Engine::Component* component);
};

} // namespace VorplexTools::Velkor
