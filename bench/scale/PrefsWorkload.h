#pragma once
// The preference store under the loads the game puts on it: commits of 1, 10 and 100 changed keys;
// long play with a value written every frame (the store's worst frame, its log's size, the Save at
// the end); the open that follows a kill in the middle of such play; and the same at full speed,
// 10 keys a frame with no gap between frames.
#include <filesystem>
#include <vector>

namespace Bench {

struct CommitFigures {
    int keys = 0;
    double p50Us = 0;
    double p99Us = 0;
};

struct PlayFigures {
    int frames = 0;
    double worstFrameMs = 0; // the store's own time in the slowest frame
    double p99FrameMs = 0;
    int framesOver1Ms = 0;
    double logMb = 0; // the write-ahead log's size before the Save
    double saveMs = 0;
};

// Frames back to back, as a headless run or a sweep plays them: no time left for the background
// checkpoint between commits.
struct FullSpeedFigures {
    int frames = 0;
    int keys = 0; // written each frame
    double worstFrameMs = 0;
    double largestLogMb = 0; // the log's largest size over the run
    double saveMs = 0;
    double logAfterSaveMb = 0;
    double logAfterKillMb = 0; // the same play in a process killed at its end
    double openAfterKillMs = 0; // -1 when the reopened store lost the last commit
};

struct PrefsFigures {
    std::vector<CommitFigures> commits;
    std::vector<PlayFigures> plays;
    int killFrames = 0;
    double openAfterKillMs = 0;
    double logAfterKillMb = 0;
    FullSpeedFigures fullSpeed;
};

PrefsFigures RunPrefs(const std::filesystem::path& scratch, const std::vector<int>& playFrames,
                      int killFrames);

} // namespace Bench
