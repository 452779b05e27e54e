#pragma once
// Averages over the contacts of a collision: any record whose `contacts` range holds items with a
// `point` and a `normal` (the physics layer's collision report).
#include "platform/base/Math.h"

#include <concepts>
#include <stdexcept>
#include <string>

namespace VorplexTools {

template <typename C>
concept CollisionWithContacts = requires(const C& c) {
    { c.contacts.begin()->point } -> std::convertible_to<Engine::Vector3>;
    { c.contacts.begin()->normal } -> std::convertible_to<Engine::Vector3>;
};

class CollisionX {
public:
    // The mean of the contact normals, normalised. Throws std::invalid_argument without a contact.
    template <CollisionWithContacts C> static Engine::Vector3 GetAverageNormal(const C& collision) {
        const Engine::Vector3 mean = Mean(
            collision, [](const auto& c) { return Engine::Vector3(c.normal); }, "GetAverageNormal");
        const float length = glm::length(mean);
        return length > 0 ? mean / length : mean;
    }

    // The mean of the contact points. Throws std::invalid_argument without a contact.
    template <CollisionWithContacts C> static Engine::Vector3 GetAverageCenter(const C& collision) {
        return Mean(
            collision, [](const auto& c) { return Engine::Vector3(c.point); }, "GetAverageCenter");
    }

private:
    template <CollisionWithContacts C, typename Of>
    static Engine::Vector3 Mean(const C& collision, Of of, const char* caller) {
        Engine::Vector3 sum{0, 0, 0};
        int count = 0;
        for (const auto& contact : collision.contacts) {
            sum += of(contact);
            ++count;
        }
        if (count == 0)
            throw std::invalid_argument(std::string(caller) + " of a collision without a contact");
        return sum / static_cast<float>(count);
    }
};

} // namespace VorplexTools
