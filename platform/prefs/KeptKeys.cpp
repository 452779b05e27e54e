/*
 * Keeps a list of preference key names in the world's shared storage, without duplicates and in
 * first-registered order.
 */
#include "platform/prefs/KeptKeys.h"

#include "platform/runtime/World.h"

#include <algorithm>

namespace Engine {

namespace {
struct KeptKeysSlot {
    std::vector<std::string> keys;
};
} // namespace

void KeptKeys::Register(World& world, const std::vector<std::string>& keys) {
    std::vector<std::string>& kept = world.Shared().Get<KeptKeysSlot>().keys;
    // Registering A, B and then B, C leaves A, B, C.
    for (const std::string& key : keys)
        if (std::find(kept.begin(), kept.end(), key) == kept.end()) kept.push_back(key);
}

const std::vector<std::string>& KeptKeys::Of(World& world) {
    return world.Shared().Get<KeptKeysSlot>().keys;
}

} // namespace Engine
