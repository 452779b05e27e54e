// Input scripts: any text either parses into events in time order or is refused with a line number.
#include "app/InputScript.h"

#include <cmath>
#include <filesystem>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Placer::InputScript script;
    std::string error;
    if (!script.Parse(text, "fuzz.txt", error)) {
        if (error.rfind("fuzz.txt:", 0) != 0) __builtin_trap(); // every refusal names the source
        return 0;
    }
    double last = 0;
    for (const Placer::ScriptEvent& e : script.Events()) {
        if (!std::isfinite(e.time) || e.time < last) __builtin_trap();
        if (!std::isfinite(e.position.x) || !std::isfinite(e.position.y)) __builtin_trap();
        // A copy writes inside the assets folder only.
        if (e.kind == Placer::ScriptEvent::Kind::Copy) {
            const std::filesystem::path to(e.target);
            if (to.is_absolute()) __builtin_trap();
            for (const auto& part : to)
                if (part == "..") __builtin_trap();
        }
        last = e.time;
    }
    return 0;
}
