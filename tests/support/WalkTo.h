#pragma once
// Input-script lines for the runner's tests (docs/input-script.md).
#include <string>

namespace Engine::Testing {

// Lines that steer the joystick from the player towards `target` (an object path) from `from`
// seconds for `seconds`, then lift the finger there: the walk follows the object wherever the
// location file puts it.
inline std::string WalkTo(const std::string& target, double from, double seconds) {
    std::string lines = std::to_string(from) + " down @Player\n";
    double t = from;
    for (int i = 0; i < static_cast<int>(seconds * 10); ++i)
        lines += std::to_string(t += 0.1) + " move @" + target + "\n";
    return lines + std::to_string(t + 0.05) + " up\n";
}

} // namespace Engine::Testing
