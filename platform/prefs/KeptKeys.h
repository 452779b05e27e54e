#pragma once
// Preference keys that describe the installation rather than the game's progress (install and
// session counters, say). Whoever writes them registers them with the world before the first scene;
// a save store that clears itself keeps them, without having to know who wrote them.
//
//   Engine::KeptKeys::Register(world, {"FirstLaunch", "SessionCount"});
//   for (const std::string& key : Engine::KeptKeys::Of(world)) ...
#include <string>
#include <vector>

namespace Engine {

class World;

class KeptKeys {
public:
    // Adds the keys the world does not keep yet, in order.
    static void Register(World& world, const std::vector<std::string>& keys);
    // Every key registered with the world, in registration order.
    static const std::vector<std::string>& Of(World& world);
};

} // namespace Engine
