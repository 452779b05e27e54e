#include "game/player/Ressource.h"

#include "game/core/FXManager.h"
#include "game/core/SaveManager.h"
#include "game/player/DigSite.h"
#include "game/player/Haptic.h"
#include "game/player/ResourceTaker.h"

#include "platform/base/Log.h"
#include "platform/reflection/Reflection.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/World.h"
#include "platform/scene/FieldChecks.h"
#include "platform/physics/Collider.h"

using namespace Engine;

void Ressource::Bind(TypeBuilder<Ressource>& b) {
    b.Field("_type", &Ressource::_type)
        .Field("_value", &Ressource::_value)
        .AtLeast(1)
        .Field("_rotationSpeed", &Ressource::_rotationSpeed)
        .Field("_magnetizeMoveSpeed", &Ressource::_magnetizeMoveSpeed)
        .Field("_noStackCurrency", &Ressource::_noStackCurrency);
}

void Ressource::Start() {
    currentSpeed = 0;
    _layer = Layers::NameToLayer(kLayerName);
    CheckDeclaredFields(*this, "the piece is never taken");
}

void Ressource::SetRessource() {
    currentSpeed = _magnetizeMoveSpeed;
    const int layer = _layer >= 0 ? _layer : Layers::NameToLayer(kLayerName);
    if (layer >= 0) Owner().SetLayer(layer);
}

void Ressource::SetRessource(DigSite* dig) {
    _dig.Reset(dig);
    SetRessource();
}

void Ressource::SetOwed() {
    SaveManager* save = SaveManager::Instance();
    // A piece that is never taken is owed nothing.
    if (owed_ || !save || _value < 1) return;
    owed_ = true;
    save->Owe(_type, _value);
}

void Ressource::OnDestroy() {
    if (!owed_) return;
    owed_ = false;
    if (SaveManager* save = SaveManager::Instance()) save->ReturnOwed(_type, _value);
}

void Ressource::GetCatch(ResourceTaker& taker) {
    if (_catch) return;
    _catch = true;
    _taker.Reset(&taker.TakerComponent());
    StartRoutine(
        [](Ressource* self) -> Routine {
            co_await WaitForSeconds(kCatchSeconds);
            self->_catch = false;
        }(this),
        "catch");
}

bool Ressource::Refused(const ResourceTaker* taker) const {
    // Nothing or less would stack an item the store does not hold, or take from the store.
    if (!taker || _value < 1) return true;
    return taker->RefusesPiece(_type, _noStackCurrency);
}

namespace {
// The turn of one frame about the up axis. Every piece of a kind turns by the same amount each
// frame, so it is worked out once, not once per piece.
Quaternion FrameTurn(float degrees) {
    static float last = 0;
    static Quaternion turn = IdentityRotation();
    if (degrees != last) {
        last = degrees;
        turn = glm::angleAxis(glm::radians(degrees), Vector3(0, 1, 0));
    }
    return turn;
}
} // namespace

void Ressource::Update() {
    Transform& t = GetTransform();
    t.SetLocalRotation(t.LocalRotation() * FrameTurn(_rotationSpeed * GetWorld().GetClock().DeltaTime()));
    if (!_catch) return;
    const ResourceTaker* taker = dynamic_cast<const ResourceTaker*>(_taker.Get());
    if (Refused(taker)) return;
    // A step per frame, as tuned at 60 frames per second; it stops on the player.
    const Vector3 at = t.Position();
    const Vector3 to = taker->PullTarget() - at;
    const float distance = glm::length(to);
    if (distance <= currentSpeed) {
        t.SetPosition(at + to);
    } else if (distance > 0) {
        t.SetPosition(at + to * (currentSpeed / distance));
    }
}

void Ressource::OnTriggerEnter(Collider& other) {
    Take(other);
}

void Ressource::OnTriggerStay(Collider& other) {
    // Refused while touching, then pulled along by the player it already touches, it would never make
    // a new contact: it is taken as soon as the player can take it.
    Take(other);
}

void Ressource::Take(Collider& other) {
    if (IsDestroyed() || !other.Owner().CompareTag(kPlayerTag)) return;
    ResourceTaker* taker = other.Owner().GetComponentInParent<ResourceTaker>();
    if (Refused(taker)) return;
    SaveManager* save = SaveManager::Instance();
    // Taken: what the ledger counted for it is now stored, in the same frame.
    if (owed_) save->ReleaseOwed(_type, _value);
    owed_ = false;
    // A store already at the top (a damaged save) stays there rather than wrapping round.
    save->AddPlayerCurrency(_type, _value);
    // Whatever it is, a piece that a site dug frees a place there.
    if (DigSite* dig = _dig.Get()) dig->setDigStack(dig->digStack() - 1);
    taker->TookPiece(_type, _value);
    if (FXManager* fx = FXManager::Instance())
        fx->CreateParticleGo(ParticleGoId::GOLDPICK, GetTransform().Position(), true);
    GameHaptic(GetWorld(), HapticType::MediumImpact);
    GetWorld().Destroy(&Owner());
}
