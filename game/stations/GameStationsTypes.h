#pragma once
namespace Engine {
class Registry;
}
// The stations' types.
void RegisterGameStationsTypes(Engine::Registry& registry);
