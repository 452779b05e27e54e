#pragma once
// The resource drop: how producing stations throw a new piece onto the ground. The piece is spawned
// at a start point, jumps (height 3, 1 s, out-sine) to a spot drawn from the station's two ranges
// (each side of the start by a coin flip) and a height offset, and on landing the station takes it.
//
// A station keeps one ResourceDrop for its pieces and calls Cancel when it is destroyed: the pieces
// still in the air go with it, and no landing reaches a station or a piece that is gone.
#include "game/core/MinMax.h"

#include "platform/base/Math.h"
#include "platform/base/Object.h"

#include <functional>
#include <vector>

namespace Engine {
class Component;
class ObjectTemplate;
class SceneObject;
} // namespace Engine

class ResourceDrop {
public:
    static constexpr float kJumpPower = 3;
    static constexpr float kJumpSeconds = 1;
    // The most pieces scene data may ask a station to throw at once (docs/scene-format.md).
    static constexpr int kMostPieces = 1000;

    using Landed = std::function<void(Engine::SceneObject& piece)>;

    // Spawns a piece of `piece` at `start` for `station` and throws it; `landed` runs when it lands,
    // if both still exist. Returns the piece (nullptr when the template builds nothing).
    Engine::SceneObject* Drop(Engine::Component& station, const Engine::ObjectTemplate& piece,
                              Engine::Vector3 start, const MinMaxFloat& xRange, const MinMaxFloat& zRange,
                              float height, Landed landed);

    // Pieces thrown and not landed yet.
    int InFlight() const;
    // Destroys the pieces still in the air.
    void Cancel();

private:
    std::vector<Engine::Weak<Engine::SceneObject>> inFlight_;
};
