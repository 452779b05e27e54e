/*
 * Spawns a copy of the payment piece under the player, tweens it to the station and reports the
 * landing through a callback. inFlight_ holds weak handles to the copies, and stations ask
 * InFlight whether a paid price has fully arrived.
 */
#include "game/stations/PaymentFlights.h"

#include "game/player/Player.h"

#include "platform/runtime/SceneObject.h"
#include "platform/runtime/World.h"
#include "platform/tween/Tweens.h"

#include <algorithm>

using namespace Engine;

void PaymentFlights::Send(Component& station, const ObjectTemplate* piece, Vector3 to, Path path,
                          std::function<void()> landed) {
    Player* player = Player::Instance();
    SceneObject* copy =
        (player && piece) ? station.GetWorld().Instantiate(*piece, &player->Owner()) : nullptr;
    if (!copy) {
        if (landed) landed();
        return;
    }
    std::erase_if(inFlight_, [](const Weak<SceneObject>& p) { return !p.Exists(); });
    inFlight_.emplace_back(copy);
    Transform& t = copy->GetTransform();
    TweenHandle flight = path == Path::Jump ? Tweens::Jump(t, to, kJumpPower, 1, kFlightSeconds)
                                            : Tweens::Move(t, to, kFlightSeconds);
    // The completion captures this raw. The station owns this object, so its weak handle must be
    // checked before inFlight_ is touched.
    Weak<Component> owner(&station);
    Weak<SceneObject> self(copy);
    flight.OnComplete([this, owner, self, landed = std::move(landed)] {
        SceneObject* p = self.Get();
        // A station that is gone took its pieces with it; nothing may reach it now.
        if (!p || !owner.Exists()) return;
        // Removed before landed runs, so a station that asks InFlight from its callback no longer
        // counts this piece and gets 0 for the last one.
        std::erase_if(inFlight_, [p](const Weak<SceneObject>& w) { return w.Get() == p || !w.Exists(); });
        p->GetWorld().Destroy(p);
        if (landed) landed();
    });
}

int PaymentFlights::InFlight() const {
    // Counts live handles, not entries, since a piece destroyed elsewhere keeps its entry until
    // the next Send or landing.
    return static_cast<int>(std::count_if(inFlight_.begin(), inFlight_.end(),
                                          [](const Weak<SceneObject>& p) { return p.Exists(); }));
}

void PaymentFlights::Cancel() {
    for (auto& p : inFlight_)
        if (SceneObject* o = p.Get()) o->GetWorld().Destroy(o);
    inFlight_.clear();
}
