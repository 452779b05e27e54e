/*
 * Makes the calls a scene has wired to an event, and can check the same calls without making them.
 * Both paths pass a call through one helper that may fill in the event's result, then let the call
 * resolve or invoke itself and hand back an error text. Because that step is shared, a check
 * judges each call in the form in which it will be made.
 */
#include "sdk/ads/rewarded/WiredCalls.h"

#include "platform/base/Log.h"
#include "platform/reflection/Reflection.h"

namespace VorplexTools::QuarnManager::Advertisements::RewardedButtons {

namespace {

// The call as it is made: the result fills in the one argument a call to a method taking one left out.
Engine::PersistentCall WithResult(const Engine::PersistentCall& call, std::optional<bool> result) {
    if (!result || !call.arguments.empty()) return call;
    const Engine::Component* target = call.target.Get();
    const Engine::TypeInfo* type = target ? Engine::Registry::Get().TypeOf(*target) : nullptr;
    const Engine::MethodInfo* method = type ? type->FindMethod(call.method) : nullptr;
    // Only an instance method with a parameter receives the result. When the target or method
    // can't be found, the call goes back unchanged and is left for Resolve or Invoke to judge.
    if (!method || method->isStatic || method->parameters.empty()) return call;
    Engine::PersistentCall filled = call;
    filled.arguments = {Engine::Json(*result)};
    return filled;
}

} // namespace

bool CallsMethod(const std::vector<Engine::PersistentCall>& calls, const Engine::Component& target,
                 const std::string& method) {
    for (const Engine::PersistentCall& call : calls)
        if (call.target.Get() == &target && call.method == method) return true;
    return false;
}

std::vector<std::string> CheckWiredCalls(const std::vector<Engine::PersistentCall>& calls,
                                         const std::string& what, bool passesResult) {
    std::vector<std::string> problems;
    for (std::size_t i = 0; i < calls.size(); ++i) {
        std::string error;
        // The false is just a sample: it gives the call the argument it will have once a real
        // result arrives.
        const std::optional<bool> sample = passesResult ? std::optional<bool>(false) : std::nullopt;
        if (!WithResult(calls[i], sample).Resolve(error))
            problems.push_back(what + "[" + std::to_string(i) + "]: " + error);
    }
    return problems;
}

void InvokeWiredCalls(const std::vector<Engine::PersistentCall>& calls, const std::string& where,
                      std::optional<bool> result) {
    // A copy: a call may change the list or destroy its owner.
    const std::vector<Engine::PersistentCall> list = calls;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Engine::PersistentCall call = WithResult(list[i], result);
        std::string error;
        // A failure is logged and the loop goes on, so one broken call doesn't hold back those
        // after it.
        if (!call.Invoke(error))
            Engine::Debug::LogError(where + "[" + std::to_string(i) + "]: " + call.method + ": " + error);
    }
}

} // namespace VorplexTools::QuarnManager::Advertisements::RewardedButtons
