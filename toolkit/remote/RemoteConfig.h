#pragma once
// One registered remote setting: its key, the bound static setting, and the last value received
// as text.
#include "platform/reflection/Reflection.h"

#include <optional>
#include <string>

namespace VorplexTools::EasyRemoteConfigs {

class RemoteConfig {
public:
    static void Bind(Engine::TypeBuilder<RemoteConfig>& b);
    std::string key;
    std::string description;
    // "Int", "Float", "Bool", or the last dot-separated part of the setting type's full name.
    std::string type;
    std::string value;
    const Engine::FieldInfo* field = nullptr;

    RemoteConfig() = default;
    // Bound to a static field; `value` starts as the field's current value as text.
    RemoteConfig(std::string key, std::string description, const Engine::FieldInfo& field);

    // Stores the text, then writes the setting when the text parses as the setting's type.
    // False when it does not (the setting keeps its value) or nothing is bound.
    bool SetValue(const std::string& _value);

    // The bound setting's current value as text ("True"/"False" for booleans).
    std::string CurrentValueText() const;

    static std::string TypeLabel(const Engine::FieldInfo& field);

    // The parse rules of SetValue, usable on their own.
    static std::optional<bool> ParseBool(const std::string& text);        // true/false, any letter case
    static std::optional<std::int32_t> ParseInt(const std::string& text); // decimal, optional sign
    // Invariant format: '.' for decimals, optional sign and exponent, ',' between digits of the
    // whole part; a finite result only.
    static std::optional<float> ParseFloat(const std::string& text);
};

} // namespace VorplexTools::EasyRemoteConfigs
