#pragma once
// The sieve the user drags in a sieving run. The distance dragged washes the dirt: the progress
// (`_removeDirtValue`, from the plate value up to 100) shapes the dirt meshes, the dirt left
// (`_changeDirtValue`, from the load down to 0) scales the loose dirt, and dirt and nuggets are
// knocked about by impulses along the drag. The first of the two to reach its end finishes the run,
// once; dragging may go on with both held at their ends. Lifting the finger puts the sieve back.
#include "game/core/MinMax.h"
#include "game/goldchain/MiniGameDrag.h"

#include "platform/base/Object.h"
#include "platform/pointer/PointerContactReceiver.h"
#include "platform/runtime/Component.h"

#include <vector>

namespace Engine {
class MeshRenderer;
class ObjectTemplate;
class RigidBody;
class SceneObject;
template <typename T> class TypeBuilder;
} // namespace Engine

class SieveMiniGame;

class Sieve : public Engine::Component, public Engine::PointerContactReceiver {
public:
    // The world height the sieve is dragged at, and the nuggets' height above it.
    static constexpr float kDragHeight = 0.4f;
    static constexpr float kNuggetHeight = 0.35f;

    // --- scene data
    MinMaxFloat _nuggetPos{-0.3f, 0.3f};
    std::vector<Engine::Weak<Engine::MeshRenderer>> _mesh; // blend shape 0 follows the washing
    std::vector<const Engine::ObjectTemplate*> _goldNugget;
    std::vector<Engine::Weak<Engine::RigidBody>> _dirtRb;
    MinMaxFloat _xMaxPos{-1, 1};
    MinMaxFloat _zMaxPos{-1, 1};
    float _movePushForce = 0.5f;
    float _sieveSpeedMultiplicator = 10;

    // --- state
    float _removeDirtValue = 0;
    float _changeDirtValue = 0;
    bool _miniGameFinished = false;
    MiniGameDrag drag; // dist, startPos, posX, posY, posZ

    // Ready for a run: `nbNuggets` nuggets shown, the dirt at the load and the meshes at the plate.
    void Init(int nbNuggets, SieveMiniGame* _sieveMiniGame, float _dirtValue);
    SieveMiniGame* ParentScript() const { return _parentScript.Get(); }
    const std::vector<Engine::Weak<Engine::SceneObject>>& GoldNuggets() const { return _goldNuggetList; }

    void OnPointerPress(const Engine::PointerContact& contact) override;
    void OnPointerDrag(const Engine::PointerContact& contact) override;
    void OnPointerRelease(const Engine::PointerContact& contact) override;

    static void Bind(Engine::TypeBuilder<Sieve>& b);

protected:
    void Awake() override;

private:
    void Finish();
    void ShapeDirt();

    Engine::Weak<SieveMiniGame> _parentScript;
    std::vector<Engine::Weak<Engine::SceneObject>> _goldNuggetList;
    std::vector<Engine::Vector3> dirtRest_; // where each dirt body lies at the start of a run
    bool pressed_ = false;
};
