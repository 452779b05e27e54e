#pragma once
// The pieces a paying station sends flying from the player to itself, one per payment. A piece is
// a copy of the payment's template spawned under the player (placed by the template's own local
// position) that jumps or moves to the station's target in half a second; when it lands, the station
// hears of it, if the station still exists.
//
// A station keeps one PaymentFlights and calls Cancel when it is destroyed: a piece still in the air
// was already paid for (the price dropped when it left), so it simply goes with the station, and no
// landing reaches a station that is gone.
#include "platform/base/Math.h"
#include "platform/base/Object.h"

#include <functional>
#include <vector>

namespace Engine {
class Component;
class ObjectTemplate;
class SceneObject;
} // namespace Engine

class PaymentFlights {
public:
    static constexpr float kFlightSeconds = 0.5f;
    static constexpr float kJumpPower = 1;

    enum class Path { Jump, Straight };

    // Sends one piece of `piece` from the player to `to`; `landed` runs once it has landed and been
    // destroyed. With no player or no template nothing flies, and `landed` runs at once: the payment
    // still arrives.
    void Send(Engine::Component& station, const Engine::ObjectTemplate* piece, Engine::Vector3 to, Path path,
              std::function<void()> landed);

    // Pieces sent and not landed yet.
    int InFlight() const;
    // Destroys the pieces still in the air; their landings never come.
    void Cancel();

private:
    std::vector<Engine::Weak<Engine::SceneObject>> inFlight_;
};
