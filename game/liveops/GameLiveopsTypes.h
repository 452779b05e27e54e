#pragma once
namespace Engine {
class Registry;
}
// Registers the live-operations types (game events, cohorts and their remote settings).
void RegisterGameLiveopsTypes(Engine::Registry& registry);
