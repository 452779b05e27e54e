#pragma once
// Reading scene files as JSON in tests that edit or inspect a location's data.
#include <nlohmann/json.hpp>

#include <string>

namespace Engine::Testing {

// The fields of the first component of `type` on the object named `name`, anywhere in the file.
inline const nlohmann::json* FieldsOf(const nlohmann::json& o, const std::string& name, const std::string& type) {
    if (o.value("name", "") == name)
        if (auto components = o.find("components"); components != o.end())
            for (const nlohmann::json& c : *components)
                if (c.value("type", "") == type && c.contains("fields")) return &c["fields"];
    for (const char* list : {"objects", "children"})
        if (auto children = o.find(list); children != o.end())
            for (const nlohmann::json& child : *children)
                if (const nlohmann::json* f = FieldsOf(child, name, type)) return f;
    return nullptr;
}

} // namespace Engine::Testing
