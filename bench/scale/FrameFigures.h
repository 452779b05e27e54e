#pragma once
// What one run of the frame workload measured: N objects with one updating component each, loaded
// from a generated scene file, stepped for a number of frames, then unloaded.
#include <string>

namespace Bench {

struct FrameFigures {
    int objects = 0;
    int frames = 0;
    double loadMs = 0;
    double frameMedianMs = 0;
    double frameP99Ms = 0;
    double unloadMs = 0;
    bool ok = false;
    std::string error;
};

} // namespace Bench
