/*
 * Turns finger movement into washing progress for one run at a time. Init lays out dirt and
 * nuggets and loads the two counters. After that a press arms the drag, and each drag event
 * advances the counters, reshapes the dirt, moves the sieve and knocks the loose bodies. Finish
 * reports the end to the station, and a release asks the station to put the sieve back. The
 * pointer handlers do nothing unless the game state is GAME.
 */
#include "game/goldchain/Sieve.h"

#include "game/core/StateManager.h"
#include "game/goldchain/SieveMiniGame.h"
#include "game/liveops/TutoManager.h"
#include "game/player/Player.h"

#include "platform/base/Random.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/reflection/Reflection.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/World.h"

using namespace Engine;

namespace {
bool InPlay() {
    const StateManager* states = StateManager::Instance();
    return states && states->CurrentState == GameState::GAME;
}

// A uniform scale for loose dirt; its colliders follow while it is big enough to have a volume.
void ScaleBody(RigidBody& body, float scale) {
    body.GetTransform().SetLocalScale(Vector3(scale));
    // Below 0.01, which is less than 1 of dirt left, the body still shrinks but its colliders keep
    // the shape of their last refresh.
    if (scale < 0.01f) return;
    for (auto& c : body.Owner().Components())
        if (auto* collider = dynamic_cast<Collider*>(c.get()); collider && collider->IsActiveAndEnabled())
            collider->Refresh();
}
} // namespace

// The multiplier must be above 0: at 0 dragging would wash nothing and the run could not end, and
// a negative one would undo progress.
void Sieve::Bind(TypeBuilder<Sieve>& b) {
    b.Field("_nuggetPos", &Sieve::_nuggetPos)
        .Field("_mesh", &Sieve::_mesh)
        .Field("_goldNugget", &Sieve::_goldNugget)
        .Field("_dirtRb", &Sieve::_dirtRb)
        .Field("_xMaxPos", &Sieve::_xMaxPos)
        .Field("_zMaxPos", &Sieve::_zMaxPos)
        .Field("_movePushForce", &Sieve::_movePushForce)
        .Field("_sieveSpeedMultiplicator", &Sieve::_sieveSpeedMultiplicator)
        .Above(0);
}

// A missing body still gets an entry, so an index means the same body in `dirtRest_` and
// `_dirtRb`.
void Sieve::Awake() {
    for (auto& rb : _dirtRb)
        dirtRest_.push_back(rb.Get() ? rb.Get()->GetTransform().LocalPosition() : Vector3(0));
}

void Sieve::Init(int nbNuggets, SieveMiniGame* _sieveMiniGame, float _dirtValue) {
    _miniGameFinished = false;
    for (auto& nugget : _goldNuggetList)
        GetWorld().Destroy(nugget.Get());
    _goldNuggetList.clear();
    _parentScript.Reset(_sieveMiniGame);
    const Player* player = Player::Instance();
    const float load = player ? player->Dirt().dirtValue() : 0;
    for (std::size_t i = 0; i < _dirtRb.size(); ++i) {
        RigidBody* rb = _dirtRb[i].Get();
        if (!rb) continue;
        // Each run starts with the dirt lying where the scene put it.
        if (i < dirtRest_.size()) rb->GetTransform().SetLocalPosition(dirtRest_[i]);
        ScaleBody(*rb, load / 100);
        // Stops what the previous run's impulses left moving.
        rb->SetVelocity(Vector3(0));
    }
    for (auto& mesh : _mesh)
        if (MeshRenderer* m = mesh.Get()) m->SetBlendShapeWeight(0, _dirtValue);
    if (!_goldNugget.empty()) {
        const Vector3 at = GetTransform().Position();
        for (int i = 0; i < nbNuggets; ++i) {
            // The upper bound passed is the list's size, so a valid index depends on the integer
            // Range leaving that bound out.
            const ObjectTemplate* look =
                _goldNugget[static_cast<std::size_t>(Random::Range(0, static_cast<int>(_goldNugget.size())))];
            // An empty slot uses up its turn, so fewer than `nbNuggets` may appear.
            if (!look) continue;
            const float dx = _nuggetPos.value();
            const float dz = _nuggetPos.value();
            SceneObject* nugget = GetWorld().Instantiate(*look, at + Vector3(dx, kNuggetHeight, dz),
                                                         IdentityRotation(), &Owner());
            if (nugget) _goldNuggetList.emplace_back(nugget);
        }
    }
    // The counters start from the values just given to the meshes and bodies, so the first
    // ShapeDirt causes no jump. From a plate of 40 and a load of 60, a multiplier of 10 needs 6
    // world units of dragging.
    _removeDirtValue = _dirtValue;
    _changeDirtValue = load;
    _miniGameFinished = false;
}

void Sieve::OnPointerPress(const PointerContact& contact) {
    if (!InPlay()) return;
    // Stays false without a main camera, and the drags that follow are then ignored.
    pressed_ = drag.Press(GetTransform(), contact.position);
    if (TutoManager* tuto = TutoManager::Instance(); tuto && tuto->IsOpenAt(3)) tuto->SetSwerveTuto(false);
}

void Sieve::OnPointerDrag(const PointerContact& contact) {
    Vector3 w;
    if (!InPlay() || !pressed_ || !drag.Follow(contact.position, w)) return;
    // Measured from the previous event's point, not from the press. It follows the finger's
    // unclamped point, so dragging beyond the sieve's limits still washes.
    const float m = glm::distance(drag.startPos, w);
    const float d = m * _sieveSpeedMultiplicator;
    _removeDirtValue += d;
    _changeDirtValue -= d;
    if (_changeDirtValue <= 0) {
        Finish();
        _changeDirtValue = 0;
    }
    // Once held at their ends, the counters pass them again on each further move, so Finish is
    // called repeatedly and relies on its own flag to report once.
    if (_removeDirtValue > 100) {
        Finish();
        _removeDirtValue = 100;
    }
    // Comes after the clamps, so the dirt never gets a negative scale or a weight above 100.
    ShapeDirt();
    MiniGameDrag::Place(GetTransform(), w, kDragHeight, _xMaxPos, _zMaxPos);
    // A move of 0.2 along x with a push force of 0.5 gives an impulse of (0.1, 0, 0).
    const Vector3 impulse = Normalised(w - drag.startPos) * m * _movePushForce;
    for (auto& rb : _dirtRb)
        if (RigidBody* body = rb.Get()) body->AddForce(impulse, ForceMode::Impulse);
    for (auto& nugget : _goldNuggetList)
        if (SceneObject* o = nugget.Get())
            if (auto* body = o->GetComponent<RigidBody>()) body->AddForce(impulse, ForceMode::Impulse);
    // Must stay last, as the distance and the impulse both need the old point. Follow does not
    // read it, so the grab offset is unaffected.
    drag.startPos = w;
}

void Sieve::OnPointerRelease(const PointerContact&) {
    if (!InPlay()) return;
    pressed_ = false;
    if (SieveMiniGame* station = _parentScript.Get()) station->ResetSieve();
}

void Sieve::ShapeDirt() {
    for (auto& mesh : _mesh)
        if (MeshRenderer* m = mesh.Get()) m->SetBlendShapeWeight(0, _removeDirtValue);
    for (auto& rb : _dirtRb)
        if (RigidBody* body = rb.Get()) ScaleBody(*body, _changeDirtValue / 100);
}

void Sieve::Finish() {
    if (_miniGameFinished) return;
    // Set before the station is told, so a call back into Finish from there returns at once; Init
    // clears it for the next run.
    _miniGameFinished = true;
    if (SieveMiniGame* station = _parentScript.Get()) station->MiniGameFinished();
}
