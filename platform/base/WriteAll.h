#pragma once
// Writing a whole buffer to a file descriptor. Safe in a signal handler (it only calls write).
#include <cstddef>

namespace Engine {

// Writes all of `size` bytes, retrying after interruptions; false when the file takes no more (a
// full disk, a size limit) or refuses.
bool WriteAll(int fd, const char* data, std::size_t size);

} // namespace Engine
