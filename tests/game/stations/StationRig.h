#pragma once
// The player's playing field with what the stations lean on: the analytics recorder, the game
// manager (its tick and its new-level event) and the game events. Stations stand on the +z axis ahead
// of the player's start; the player walks into and out of them with a finger on the joystick.
#include "tests/game/player/PlayerRig.h"

#include "game/flow/GameManager.h"
#include "game/liveops/CustomEventManager.h"

#include "platform/analytics/AnalyticsService.h"
#include "platform/runtime/CodeTemplate.h"

#include <functional>
#include <string>
#include <vector>

namespace StationTesting {

using namespace Engine;
using namespace PlayerTesting;

// A loose piece of `type` as producers drop them: a resource with a small trigger.
inline CodeTemplate PieceOf(CurrencyType type) {
    return CodeTemplate(ToString(type), [type](SceneObject& o) {
        o.AddComponent<Ressource>()->_type = type;
        o.AddComponent<SphereCollider>()->isTrigger = true;
    });
}

class StationRig : public PlayerRig {
public:
    StationRig() : PlayerRig(0.02f) {
        analytics = &w->AddSystem<AnalyticsService>(w.world());
        World::CreationBatch batch(w.world());
        game = w.Create("GameManager")->AddComponent<GameManager>();
        events = w.Create("CustomEventManager")->AddComponent<CustomEventManager>();
    }

    // A station object at `at` with a 2 x 2 x 2 trigger standing on the ground.
    SceneObject* Station(const std::string& name, Vector3 at) {
        SceneObject* o = w.Create(name);
        o->GetTransform().SetPosition(at);
        auto* box = o->AddComponent<BoxCollider>();
        box->isTrigger = true;
        box->size = {2, 2, 2};
        box->center = {0, 1, 0};
        return o;
    }

    double Now() { return w->GetClock().GameTime(); }

    // Holds a finger pushed along `screen` (up is +z) until `until` holds, then `extra` seconds more,
    // and lifts it. Returns the game time at which `until` first held.
    double Walk(Vector2 screen, const std::function<bool()>& until, double extra = 0.2, double limit = 10) {
        w.TouchDown({270, 500});
        w.Step();
        w.TouchMove(Vector2(270, 500) + screen);
        const double start = Now();
        while (!until() && Now() - start < limit)
            w.Step();
        const double at = Now();
        EXPECT_TRUE(until()) << "never reached after " << limit << " s";
        w.Advance(extra);
        w.TouchUp();
        w.Step(2);
        return at;
    }
    double WalkIn(const std::function<bool()>& inside, double extra = 0.2) {
        return Walk({0, 100}, inside, extra);
    }
    double WalkOut(const std::function<bool()>& inside) {
        return Walk(
            {0, -100}, [inside] { return !inside(); }, 0.3);
    }

    int Stored(CurrencyType type) { return save->GetPlayerCurrency(type); }
    void Give(CurrencyType type, int amount) { save->SetPlayerCurrency(type, Stored(type) + amount); }

    // Design events by id, with the field `field` when asked ("customevent_level_finish TechTable").
    std::vector<std::string> Events(const std::string& field = {}) {
        std::vector<std::string> out;
        for (const AnalyticsEvent& e : analytics->Events()) {
            std::string line = e.id;
            if (!field.empty())
                if (const AnalyticsValue* v = e.fields.Find(field))
                    if (const auto* s = std::get_if<std::string>(v)) line += " " + *s;
            out.push_back(line);
        }
        return out;
    }
    int CountOf(const std::string& line, const std::string& field = {}) {
        const auto all = Events(field);
        return static_cast<int>(std::count(all.begin(), all.end(), line));
    }

    // The display-only piece that flies to paying stations.
    CodeTemplate coin{"Coin", [](SceneObject&) {}};
    AnalyticsService* analytics = nullptr;
    GameManager* game = nullptr;
    CustomEventManager* events = nullptr;
};

} // namespace StationTesting
