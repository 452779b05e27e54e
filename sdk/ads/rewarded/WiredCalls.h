#pragma once
// Calls a scene wires to the rewarded buttons' events, the way a button's clicks are wired
// ("OnClickAfterRewarded": [{"target": ..., "method": ..., "arguments": [...]}]). An event that
// carries the video's result passes it to a call that gives no arguments to a method taking one, so
// `OnClickAfterRewarded` can run `ButtonYesNoRewarded.OnClickYesAfterRewarded` with the result.
#include "platform/ui/PersistentCall.h"

#include <optional>
#include <string>
#include <vector>

namespace VorplexTools::QuarnManager::Advertisements::RewardedButtons {

// Whether one of `calls` runs `method` of `target`. A listener the code adds for the same operation
// stands aside then, so that an operation wired both ways still runs once.
bool CallsMethod(const std::vector<Engine::PersistentCall>& calls, const Engine::Component& target,
                 const std::string& method);

// What is wrong with the calls, one line per call ("<what>[<i>]: <problem>"); `passesResult` for an
// event that hands its result on.
std::vector<std::string> CheckWiredCalls(const std::vector<Engine::PersistentCall>& calls,
                                         const std::string& what, bool passesResult);

// Makes the calls in order, each failing one logged as an error naming `where`.
void InvokeWiredCalls(const std::vector<Engine::PersistentCall>& calls, const std::string& where,
                      std::optional<bool> result = std::nullopt);

} // namespace VorplexTools::QuarnManager::Advertisements::RewardedButtons
