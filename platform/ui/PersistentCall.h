#pragma once
// A call wired in scene data rather than in code: a registered method of a component, with its
// arguments as JSON values. Buttons keep a list of them for their clicks:
//
//   {"type": "Button", "fields": {"onClick": [
//       {"target": {"ref": "mainMenu", "component": "MainMenu"}, "method": "LaunchGameButton"},
//       {"target": {"ref": "tests", "component": "MenuTestScript"}, "method": "LoadLevel", "arguments":
//       [2]}]}}
#include "platform/runtime/Component.h"
#include "platform/base/Object.h"
#include "platform/reflection/Binding.h"
#include "platform/reflection/ValueCodec.h"

#include <string>
#include <vector>

namespace Engine {

struct MethodInfo;

struct PersistentCall {
    Weak<Component> target;
    std::string method;
    std::vector<Json> arguments;

    static void Bind(Engine::TypeBuilder<PersistentCall>& b);

    // The registered method of the target's type, or null with `error` saying what is wrong.
    const MethodInfo* Resolve(std::string& error) const;
    // Calls it; false with `error` when the target is gone, the method unknown or an argument wrong.
    bool Invoke(std::string& error) const;
};

// What is wrong with the calls, one line per call: "<what>[<i>]: <problem>".
std::vector<std::string> CheckCalls(const std::vector<PersistentCall>& calls, const std::string& what);
// Makes the calls in order; a failing one is logged as an error naming `where` and goes no further.
void InvokeCalls(const std::vector<PersistentCall>& calls, const std::string& where);

} // namespace Engine
