/*
 * Keeps two runs off one data folder. Take opens the lock file, asks for an exclusive lock without
 * waiting, and on success writes its process id into the file. It then keeps the descriptor in
 * fd_, because closing it would drop the lock; a run that loses reads the id back for its message.
 */
#include "app/DataDirLock.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace Placer {

DataDirLock::~DataDirLock() {
    if (fd_ >= 0) ::close(fd_); // closing releases the lock
}

DataDirLock::Result DataDirLock::Take(const std::filesystem::path& dir, std::string& error) {
    const std::filesystem::path path = dir / kFileName;
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (fd < 0) {
        error = "cannot make the lock file " + path.string() + ": " + std::strerror(errno);
        return Result::Failed;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved at once, because pread and close below may overwrite errno.
        const int why = errno;
        std::string holder;
        char buffer[32] = {};
        // Reads one byte less than the zeroed buffer holds, so the text stays zero-terminated.
        if (why == EWOULDBLOCK && ::pread(fd, buffer, sizeof buffer - 1, 0) > 0) {
            holder = buffer;
            holder.erase(holder.find_last_not_of(" \n") + 1);
        }
        ::close(fd);
        if (why != EWOULDBLOCK) {
            error = "cannot lock " + path.string() + ": " + std::strerror(why);
            return Result::Failed;
        }
        error = "the data folder " + dir.string() + " is in use by another run" +
                (holder.empty() ? std::string() : " (process " + holder + ")") +
                "; wait for it to end or give another --data-dir";
        return Result::InUse;
    }
    // The holder's process id, for the message a second run prints.
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.data(), pid.size(), 0) < 0) {
        // The lock holds without the note; only the message loses its process id.
    }
    fd_ = fd;
    return Result::Held;
}

} // namespace Placer
