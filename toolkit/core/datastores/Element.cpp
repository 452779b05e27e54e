/*
 * Gives each new element a random identifier and holds callbacks back until the element is
 * initialised.
 */
#include "toolkit/core/datastores/Element.h"

#include "platform/reflection/Reflection.h"

#include <cstdio>
#include <random>

namespace VorplexTools {

std::string NewGuid() {
    // Seeded once, on the first call; later calls continue the same sequence.
    static std::mt19937_64 generator{[] {
        std::random_device device;
        return (static_cast<std::uint64_t>(device()) << 32) ^ device();
    }()};
    const std::uint64_t high = generator();
    const std::uint64_t low = generator();
    // Version 4, variant 1, as random identifiers are marked.
    const unsigned timeHigh = static_cast<unsigned>((high & 0x0fff) | 0x4000);
    // Keeps 14 random bits and sets the top two to binary 10, so 0x1234 becomes 0x9234.
    const unsigned clock = static_cast<unsigned>(((low >> 48) & 0x3fff) | 0x8000);
    // 32 digits, four hyphens and the terminating zero.
    char text[37];
    std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(high >> 32),
                  static_cast<unsigned>((high >> 16) & 0xffff), timeHigh, clock,
                  static_cast<unsigned long long>(low & 0xffffffffffffULL));
    return text;
}

Element::Element() : guid(NewGuid()) {}

void Element::Initialize() {
    // The flag is set and the list emptied before any callback runs, so a callback that calls
    // AfterInitialization runs its own at once instead of growing the list being walked.
    initialized = true;
    std::vector<std::function<void()>> waiting;
    waiting.swap(OnInitialize);
    for (auto& callback : waiting)
        if (callback) callback();
}

void Element::AfterInitialization(std::function<void()> callback) {
    if (!callback) return;
    if (initialized)
        callback();
    else
        OnInitialize.push_back(std::move(callback));
}

void Element::Bind(Engine::TypeBuilder<Element>& b) {
    b.Field("guid", &Element::guid).Field("_name", &Element::_name);
}

} // namespace VorplexTools
