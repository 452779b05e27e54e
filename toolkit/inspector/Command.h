#pragma once
// The inspector's marker: attached in a type's Bind to a field or a method, it makes that member show
// in the debug inspector (`.Field("size", &UAHand::size).Attribute(Velkor::Command(0.0f, 20.0f))`).
// Each constructor sets one thing and leaves the rest at zero.
#include <string>
#include <utility>

namespace VorplexTools::Velkor {

struct Command {
    std::string description;            // shown under a method's name
    int stepInt = 0;                    // plus/minus step for an int field
    std::pair<int, int> rangeInt{0, 0}; // slider range for an int field
    float stepFloat = 0;                // plus/minus step for a float field
    std::pair<float, float> rangeFloat{0, 0};

    explicit Command(std::string description) : description(std::move(description)) {}
    explicit Command(const char* description) : description(description) {}
    explicit Command(int step) : stepInt(step) {}
    Command(int min, int max) : rangeInt(min, max) {}
    explicit Command(float step) : stepFloat(step) {}
    Command(float min, float max) : rangeFloat(min, max) {}
};

} // namespace VorplexTools::Velkor
