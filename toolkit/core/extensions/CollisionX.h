#pragma once
// Averages over the contacts of a collision: any record whose `contacts` range holds items with a
// `point` and a `normal` (the physics layer's collision report).
#include "platform/base/Math.h"

#include <concepts>
#include <stdexcept>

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
        Engine::Vector3 sum{0, 0, 0};
        int count = 0;
        for (const auto& contact : collision.contacts) {
            sum += Engine::Vector3(contact.normal);
            ++count;
        }
        if (count == 0) throw std::invalid_argument("GetAverageNormal of a collision without a contact");
        const Engine::Vector3 mean = sum / static_cast<float>(count);
        const float length = glm::length(mean);
        return length > 0 ? mean / length : mean;
    }

    // The mean of the contact points. Throws std::invalid_argument without a contact.
    template <CollisionWithContacts C> static Engine::Vector3 GetAverageCenter(const C& collision) {
        Engine::Vector3 sum{0, 0, 0};
        int count = 0;
        for (const auto& contact : collision.contacts) {
            sum += Engine::Vector3(contact.point);
            ++count;
        }
        if (count == 0) throw std::invalid_argument("GetAverageCenter of a collision without a contact");
        return sum / static_cast<float>(count);
    }
};

} // namespace VorplexTools
