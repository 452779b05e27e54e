#pragma once
// The game's entry: every module's types registered, the before-first-scene scans, and the scene the
// game starts in.
#include <string>

namespace Engine {
class Registry;
class Scene;
class World;
} // namespace Engine

namespace Placer {

struct RunOptions;

// Registers the types of every module, bottom layer first. Safe to call more than once.
void RegisterAllTypes(Engine::Registry& registry);

// Runs the start-up scans and builds the entry scene. False with `error` for bad data.
bool StartGame(Engine::World& world, const RunOptions& options, std::string& error);

// Whether the run has the debug inspector: debug builds always, others with --debug-ui.
bool DebugUiWanted(const RunOptions& options);

} // namespace Placer
