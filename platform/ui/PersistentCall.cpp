/*
 * Turns a component, a method name and JSON arguments into a call through the reflection registry.
 * Resolve does the lookup and the argument count check for both users: Invoke, which goes on to
 * make the call, and CheckCalls, which only collects the problems.
 */
#include "platform/ui/PersistentCall.h"

#include "platform/base/Log.h"
#include "platform/reflection/Reflection.h"

namespace Engine {

void PersistentCall::Bind(Engine::TypeBuilder<PersistentCall>& b) {
    b.Field("target", &PersistentCall::target)
        .Field("method", &PersistentCall::method)
        .Field("arguments", &PersistentCall::arguments);
}

// A live target is required even for a static method, since the type to search is taken from it.
// Argument values are not examined here, only their number.
const MethodInfo* PersistentCall::Resolve(std::string& error) const {
    Component* c = target.Get();
    if (!c) {
        error = "no target component";
        return nullptr;
    }
    const TypeInfo* type = Registry::Get().TypeOf(*c);
    const MethodInfo* m = type ? type->FindMethod(method) : nullptr;
    if (!m) {
        error = (type ? type->name : std::string("the target")) + " has no method \"" + method + "\"";
        return nullptr;
    }
    // Static methods skip the count checks below, so for them CheckCalls can report only a missing
    // target or an unknown method.
    if (m->isStatic) return m;
    if (arguments.size() > m->parameters.size()) {
        error = method + " takes " + std::to_string(m->parameters.size()) + " arguments, given " +
                std::to_string(arguments.size());
        return nullptr;
    }
    // Arguments fill the parameters from the left, so the rest need defaults: with three
    // parameters and one argument, those at index 1 and 2 are checked.
    for (std::size_t i = arguments.size(); i < m->parameters.size(); ++i)
        if (!m->parameters[i].defaultValue) {
            error = method + ": missing argument " + m->parameters[i].name;
            return nullptr;
        }
    return m;
}

bool PersistentCall::Invoke(std::string& error) const {
    const MethodInfo* m = Resolve(error);
    if (!m) return false;
    // The method works on its declaring type, which may sit at another address than the component.
    void* self = m->isStatic ? nullptr : m->declaringType->castFromObject(target.Get());
    if (!m->isStatic && !self) {
        error = "the target is not a " + m->declaringType->name;
        return false;
    }
    Json result;
    return InvokeMethod(*m, self, arguments, result, error);
}

std::vector<std::string> CheckCalls(const std::vector<PersistentCall>& calls, const std::string& what) {
    std::vector<std::string> problems;
    for (std::size_t i = 0; i < calls.size(); ++i) {
        std::string error;
        if (!calls[i].Resolve(error)) problems.push_back(what + "[" + std::to_string(i) + "]: " + error);
    }
    return problems;
}

void InvokeCalls(const std::vector<PersistentCall>& calls, const std::string& where) {
    // A copy: a call may change the list (or destroy its owner).
    const std::vector<PersistentCall> list = calls;
    // Each target is looked up just before its own call, so one destroyed by an earlier call in
    // the list ends as a logged error and the loop goes on.
    for (std::size_t i = 0; i < list.size(); ++i) {
        std::string error;
        if (!list[i].Invoke(error))
            Debug::LogError(where + "[" + std::to_string(i) + "]: " + list[i].method + ": " + error);
    }
}

} // namespace Engine
