#pragma once
// One game per data folder: a run holds an exclusive lock on "<dir>/placer.lock" for as long as it
// lives, so a second run on the same folder finds it taken before touching the store, the log or
// the analytics file. The lock is the kernel's (flock): a run that is killed lets go of it at once.
#include <filesystem>
#include <string>

namespace Placer {

class DataDirLock {
public:
    static constexpr const char* kFileName = "placer.lock";

    DataDirLock() = default;
    ~DataDirLock();
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;

    enum class Result { Held, InUse, Failed };
    // Takes the lock without waiting. InUse when another run holds it (`error` names the folder and
    // that run's process id); Failed when the lock file cannot be made (`error` says why).
    Result Take(const std::filesystem::path& dir, std::string& error);

private:
    int fd_ = -1;
};

} // namespace Placer
