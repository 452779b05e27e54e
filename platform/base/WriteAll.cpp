/*
 * Repeats write until the buffer is empty, since one call may take only part of it.
 */
#include "platform/base/WriteAll.h"

#include <cerrno>
#include <unistd.h>

namespace Engine {

bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        // Zero fails too, since retrying could spin for ever.
        if (n <= 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace Engine
