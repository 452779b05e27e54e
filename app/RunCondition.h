#pragma once
// A stop condition on the store for --until: "KEY OP NUMBER" with OP one of >= <= > < == !=, spaces
// allowed around the operator ("level>=3", "PlayerMoney >= 500"). The key is matched exactly, else
// without regard to case ("level" reads "Level"); a key the store does not hold reads as 0.
#include "platform/prefs/PreferenceStore.h"

#include <map>
#include <string>

namespace Placer {

struct RunCondition {
    enum class Op { Ge, Le, Gt, Lt, Eq, Ne };
    std::string key;
    Op op = Op::Ge;
    double value = 0;

    // False for text that is not such a condition.
    static bool Parse(const std::string& text, RunCondition& out);

    // The stored value the key names (0 when absent; a string reads as 0), and whether it is held.
    double Read(const std::map<std::string, Engine::PreferenceStore::Value>& store, bool* held = nullptr) const;
    bool Met(const std::map<std::string, Engine::PreferenceStore::Value>& store) const;
};

} // namespace Placer
