#pragma once
// --ui-dump FILE: what the screen holds at the end of a run, for tests and layout checks. One JSON
// object a line, in hierarchy order, for every active UI element: its object path, its rectangle in
// screen pixels (origin bottom left, y up) when it sits under a screen-space canvas, and the text of
// a label (world-space labels too, with "world": true and no rectangle).
#include <filesystem>
#include <string>

namespace Engine {
class World;
}

namespace Placer {

// Before the run: the dump's folder exists and the name is a file's; false with the reason naming it.
bool CheckUiDumpPath(const std::filesystem::path& file, std::string& error);
bool WriteUiDump(Engine::World& world, const std::filesystem::path& file, std::string& error);

} // namespace Placer
