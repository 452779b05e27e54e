#pragma once
// The gold chain's types: the river, the sieving and the melting mini-games.
namespace Engine {
class Registry;
}

void RegisterGameGoldchainTypes(Engine::Registry& r);
