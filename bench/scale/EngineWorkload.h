#pragma once
// The frame workload on our engine: a scene file of N objects, each with one BenchSpinner, loaded
// through the scene loader into a world with the UI service, as the game's world has.
#include "bench/scale/FrameFigures.h"

#include <filesystem>

namespace Bench {

FrameFigures RunEngine(int objects, int frames, const std::filesystem::path& scratch);

} // namespace Bench
