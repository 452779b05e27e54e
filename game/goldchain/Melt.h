#pragma once
// The crucible the user drags in a melting run: the distance dragged melts its content
// (`_goldBarMeltValue`, 0 to 100, shaping the mesh) and knocks the nuggets in it about. Reaching 100
// finishes the run, once; dragging may go on with the melt held at 100. Lifting the finger puts the
// crucible back.
#include "game/core/MinMax.h"
#include "game/goldchain/MiniGameDrag.h"

#include "platform/base/Object.h"
#include "platform/pointer/PointerContactReceiver.h"
#include "platform/runtime/Component.h"

#include <vector>

namespace Engine {
class MeshRenderer;
class RigidBody;
template <typename T> class TypeBuilder;
} // namespace Engine

class MelteMiniGame;

class Melt : public Engine::Component, public Engine::PointerContactReceiver {
public:
    // The world height the crucible is dragged at.
    static constexpr float kDragHeight = 1.5f;

    // --- scene data
    Engine::Weak<Engine::MeshRenderer> _mesh; // blend shape 0 follows the melt
    std::vector<Engine::Weak<Engine::RigidBody>> _nuggetRb;
    float _meltingSpeedMultiplicator = 2;
    MinMaxFloat _xMaxPos{-1, 1};
    MinMaxFloat _zMaxPos{-1, 1};
    float _movePushForce = 0.5f;

    // --- state
    float _goldBarMeltValue = 0;
    bool _miniGameFinished = false;
    MiniGameDrag drag; // _dist, _startPos, _posX, _posY, _posZ

    // Ready for a run: no melt yet, not finished.
    void Init(MelteMiniGame* _melteMiniGame);
    MelteMiniGame* ParentScript() const { return _parentScript.Get(); }

    void OnPointerPress(const Engine::PointerContact& contact) override;
    void OnPointerDrag(const Engine::PointerContact& contact) override;
    void OnPointerRelease(const Engine::PointerContact& contact) override;

    static void Bind(Engine::TypeBuilder<Melt>& b);

private:
    Engine::Weak<MelteMiniGame> _parentScript;
    bool pressed_ = false;
};
