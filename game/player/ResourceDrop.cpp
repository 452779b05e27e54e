/*
 * Throws pieces from a station with a jump tween and tracks them until they land. Drop lists each
 * piece as in flight; the tween's completion takes it off the list and hands it to the caller's
 * callback. Cancel therefore reaches only pieces that have not landed.
 */
#include "game/player/ResourceDrop.h"

#include "platform/base/Random.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/World.h"
#include "platform/tween/Tweens.h"

#include <algorithm>

using namespace Engine;

Engine::SceneObject* ResourceDrop::Drop(Component& station, const ObjectTemplate& piece, Vector3 start,
                                        const MinMaxFloat& xRange, const MinMaxFloat& zRange, float height,
                                        Landed landed) {
    World& world = station.GetWorld();
    SceneObject* copy = world.Instantiate(piece, start, IdentityRotation());
    if (!copy) return nullptr;
    float dx = xRange.value();
    float dz = zRange.value();
    if (Random::Range(0, 2) == 0) dx = -dx;
    if (Random::Range(0, 2) == 0) dz = -dz;
    // The flips choose the side: from x 10, a drawn 1.5 lands at 11.5 or 8.5. The height is added
    // as given, with no flip.
    const Vector3 to(start.x + dx, start.y + height, start.z + dz);
    std::erase_if(inFlight_, [](const Weak<SceneObject>& p) { return !p.Exists(); });
    inFlight_.emplace_back(copy);
    std::erase_if(loose_, [](const Weak<SceneObject>& p) { return !p.Exists(); });
    loose_.emplace_back(copy);
    // Station and piece can each be destroyed during the jump, so the callback holds both weakly
    // and looks them up on landing.
    Weak<Component> owner(&station);
    Weak<SceneObject> self(copy);
    Tweens::Jump(copy->GetTransform(), to, kJumpPower, 1, kJumpSeconds)
        .SetEase(Ease::OutSine)
        .OnComplete([this, owner, self, landed = std::move(landed)] {
            SceneObject* p = self.Get();
            // The station may be gone (its location unloaded): the landing has no one to go to.
            if (!p || !owner.Exists()) return;
            // Off the list before the callback runs, so that InFlight no longer counts this piece
            // and Cancel can't destroy it.
            std::erase_if(inFlight_, [p](const Weak<SceneObject>& w) { return w.Get() == p || !w.Exists(); });
            if (landed) landed(*p);
        });
    return copy;
}

int ResourceDrop::InFlight() const {
    return static_cast<int>(std::count_if(inFlight_.begin(), inFlight_.end(),
                                          [](const Weak<SceneObject>& p) { return p.Exists(); }));
}

int ResourceDrop::Loose() const {
    return static_cast<int>(
        std::count_if(loose_.begin(), loose_.end(), [](const Weak<SceneObject>& p) { return p.Exists(); }));
}

void ResourceDrop::Cancel() {
    for (auto& p : inFlight_)
        if (SceneObject* o = p.Get()) o->GetWorld().Destroy(o);
    inFlight_.clear();
}
