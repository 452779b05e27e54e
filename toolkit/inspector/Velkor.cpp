/*
 * Builds the list of components that have marked members and keeps it in the current shared state.
 * Scan empties the list, then walks the given components through the reflection registry, methods
 * before fields, and makes a record when a component's first marked member turns up. A later scan
 * clears the records and a new one can move them, so pointers from Find are for short use.
 */
#include "toolkit/inspector/Velkor.h"

#include "platform/reflection/Reflection.h"
#include "platform/runtime/Component.h"

#include <set>

namespace VorplexTools::Velkor {

namespace {

struct MinionSlot {
    std::vector<Velkor::Minion> minions;
};

Velkor::Minion& RecordOf(Engine::Component* component) {
    if (Velkor::Minion* found = Velkor::Find(component)) return *found;
    Velkor::Minions().push_back({Engine::Weak<Engine::Component>(component), {}, {}});
    return Velkor::Minions().back();
}

// The first marker on a method of that name, from the most derived declaration to the base-most.
const Command* MarkerOf(const Engine::TypeInfo& type, const std::string& name) {
    // Walking from derived to base lets an unmarked override take its base's marker; when both are
    // marked, the derived one is met first and wins.
    for (const Engine::TypeInfo* t = &type; t; t = t->base)
        for (const Engine::MethodInfo& m : t->methods)
            if (m.name == name && !m.isStatic)
                if (const Command* c = m.GetAttribute<Command>()) return c;
    return nullptr;
}

} // namespace

std::vector<Velkor::Minion>& Velkor::Minions() {
    return Engine::SharedState::Current().Get<MinionSlot>().minions;
}

Velkor::Minion* Velkor::Find(const Engine::Component* component) {
    for (Minion& m : Minions())
        if (m.mono.Is(component)) return &m;
    return nullptr;
}

void Velkor::Scan(const std::vector<Engine::Component*>& components) {
    Minions().clear();
    const Engine::Registry& registry = Engine::Registry::Get();
    for (Engine::Component* component : components) {
        if (!Engine::Exists(component)) continue;
        const Engine::TypeInfo* type = registry.TypeOf(*component);
        if (!type) continue;
        // An override and the declaration it overrides are one method.
        std::set<std::string> seen;
        for (const Engine::MethodInfo* m : type->AllMethods()) {
            // The static test comes first, so a static method's name never enters `seen` and
            // cannot hide an instance method of the same name.
            if (m->isStatic || !seen.insert(m->name).second) continue;
            if (const Command* marker = MarkerOf(*type, m->name))
                RecordOf(component).methods.push_back({type->FindMethod(m->name), *marker});
        }
        for (const Engine::FieldInfo* f : type->AllFields()) {
            if (f->isStatic || f->HasMeta("private")) continue;
            if (const Command* marker = f->GetAttribute<Command>())
                RecordOf(component).fields.push_back({f->name, *marker});
        }
    }
}

} // namespace VorplexTools::Velkor
