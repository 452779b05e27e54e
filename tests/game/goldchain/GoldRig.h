#pragma once
// The player's playing field (PlayerRig) with the gold chain's pieces built in code: a river, a
// sieving station and a melting station, each placed by the test. The stations' zones sit on the
// player's start; the sieve and the crucible are dragged under a camera looking straight down, where
// the pointer-contact service delivers the presses and drags of the rig's touches.
#include "tests/game/player/PlayerRig.h"

#include "game/flow/NeedsLabel.h"
#include "game/goldchain/GameGoldchainTypes.h"
#include "game/goldchain/HighlightNugget.h"
#include "game/goldchain/Melt.h"
#include "game/goldchain/MelteMiniGame.h"
#include "game/goldchain/River.h"
#include "game/goldchain/Sieve.h"
#include "game/goldchain/SieveMiniGame.h"

#include "platform/pointer/PointerContacts.h"
#include "platform/reflection/Reflection.h"
#include "platform/runtime/CodeTemplate.h"
#include "platform/ui/Text.h"

#include <vector>

namespace GoldTesting {

using namespace Engine;
using PlayerTesting::PlayerRig;

class GoldRig : public PlayerRig {
public:
    // The stations check the values their fields declare, which the registry holds.
    GoldRig() {
        RegisterGameGoldchainTypes(Registry::Get());
        PointerContacts::Of(w.world());
    }

    // A river whose origin is at `at` (its bed 2.5 below) with a trigger of `size` around the bed.
    River* MakeRiver(Vector3 at, Vector3 size, int pool = 0) {
        SceneObject* o = w.Create("River");
        o->GetTransform().SetPosition(at);
        auto* trigger = o->AddComponent<BoxCollider>();
        trigger->isTrigger = true;
        trigger->center = {0, -River::kBedDepth + size.y / 2, 0};
        trigger->size = size;
        River* river = o->AddComponent<River>();
        river->_nuggetsPool = pool;
        river->_nuggetTemplate = &nugget;
        river->_riverForcePush = 0;
        return river;
    }

    // A station zone of 4 x 2 x 4 on the player's start, and its dragged object `stage` units away
    // along x under a camera looking straight down from 10 above it.
    SceneObject* Zone(const char* name) {
        SceneObject* o = w.Create(name);
        auto* zone = o->AddComponent<BoxCollider>();
        zone->isTrigger = true;
        zone->center = {0, 1, 0};
        zone->size = {4, 2, 4};
        return o;
    }
    SceneObject* Dragged(SceneObject* station, const char* name, float height) {
        SceneObject* rest = w.Create(std::string(name) + "Rest", station);
        rest->GetTransform().SetPosition({kStage, height, 0});
        SceneObject* o = w.Create(name, station);
        o->GetTransform().SetPosition({kStage, height, 0});
        o->AddComponent<BoxCollider>()->size = {1.6f, 0.1f, 1.6f};
        camera->GetTransform().SetPosition({kStage, height + 10, 0});
        camera->GetTransform().SetEulerAngles({90, 0, 0});
        return o;
    }

    SieveMiniGame* MakeSieveStation(std::vector<int> deck = {3, 4, 5}) {
        SceneObject* o = Zone("SievingStation");
        SceneObject* s = Dragged(o, "Sieve", Sieve::kDragHeight);
        sieve = s->AddComponent<Sieve>();
        sieve->_goldNugget = {&look};
        sieve->_sieveSpeedMultiplicator = 10;
        sieve->_xMaxPos = sieve->_zMaxPos = {-100, 100};
        for (int i = 0; i < 2; ++i) {
            SceneObject* d = w.Create("Dirt", s);
            d->GetTransform().SetPosition({kStage + 0.3f * (i ? 1 : -1), Sieve::kDragHeight + 0.2f, 0});
            dirt.push_back(d->AddComponent<RigidBody>());
            dirt.back()->useGravity = false;
            d->AddComponent<SphereCollider>()->radius = 0.1f;
            sieve->_dirtRb.emplace_back(dirt.back());
        }
        station = o->AddComponent<SieveMiniGame>();
        station->_sieveTransform = s;
        station->_defaultSieveTransform = s->Parent()->FindChild("SieveRest");
        station->_minigame = sieve;
        station->_nuggetList = std::move(deck);
        station->_nuggetTemplate = &reward;
        SceneObject* spawn = w.Create("Spawn", o);
        spawn->GetTransform().SetPosition({kStage, 0, 0});
        station->_defaultSpawn = spawn;
        return station;
    }

    MelteMiniGame* MakeMeltStation(int required) {
        SceneObject* o = Zone("MeltingStation");
        SceneObject* c = Dragged(o, "Crucible", Melt::kDragHeight);
        melt = c->AddComponent<Melt>();
        melt->_meltingSpeedMultiplicator = 2;
        melt->_xMaxPos = melt->_zMaxPos = {-100, 100};
        melter = o->AddComponent<MelteMiniGame>();
        melter->_meltTransform = c;
        melter->_defaultMeltTransform = o->FindChild("CrucibleRest");
        melter->_melt = melt;
        melter->_nuggetRequired = required;
        melter->_goldTemplate = &bar;
        SceneObject* spawn = w.Create("Spawn", o);
        spawn->GetTransform().SetPosition({kStage, 0, 0});
        melter->_defaultSpawn = spawn;
        return melter;
    }

    // The label a station that cannot start shows, as the game's template makes it: a text under a
    // NeedsLabel.
    void AddNeedsTemplate() {
        w->Resources().AddTemplate(NeedsLabel::kTemplate, std::make_unique<CodeTemplate>("NeedsLabel", [](SceneObject& o) {
            auto* label = o.AddComponent<NeedsLabel>();
            label->_format = "needs {n} {what}";
            label->_noneFormat = "needs {what}";
            label->_names = {"nuggets", "gold", "money", "jewelry", "dirt"};
            label->_text = o.AddComponent<Text>();
        }));
    }

    // Settles the player in its zones (two physics steps) and lifts the finger.
    void Release() {
        w.Step(2);
        player->ReleaseButton();
        w.Step();
    }

    // The screen point of a world point, and the pixels one world unit spans at the stage's depth.
    Vector2 Screen(Vector3 p) const {
        const Vector3 s = camera->WorldToScreenPoint(p);
        return {s.x, s.y};
    }
    float PixelsPerUnit(float height) const {
        return glm::length(Screen({kStage + 1, height, 0}) - Screen({kStage, height, 0}));
    }

    // Presses the dragged object at its centre, then drags the finger `units` world units along x in
    // steps of `step`, one a frame, and keeps the finger down.
    void PressAndDrag(SceneObject& dragged, float units, float step) {
        const Vector2 at = Screen(dragged.GetTransform().Position());
        const float ppu = PixelsPerUnit(dragged.GetTransform().Position().y);
        w.TouchDown(at);
        w.Step();
        DragOn(at, units, step, ppu);
    }
    void DragOn(Vector2 from, float units, float step, float ppu) {
        for (float done = step; done <= units + 1e-4f; done += step) {
            last = from + Vector2(done * ppu, 0);
            w.TouchMove(last);
            w.Step();
        }
    }

    static constexpr float kStage = 30;

    CodeTemplate nugget{"HighlightNugget", [](SceneObject& o) {
                            o.AddComponent<HighlightNugget>();
                            auto* t = o.AddComponent<SphereCollider>();
                            t->isTrigger = true;
                            t->radius = 0.5f;
                        }};
    CodeTemplate look{"SieveNugget", [](SceneObject& o) { o.AddComponent<RigidBody>()->useGravity = false; }};
    CodeTemplate reward{"Nugget", [](SceneObject& o) {
                            auto* r = o.AddComponent<Ressource>();
                            r->_type = CurrencyType::NUGGET;
                            auto* t = o.AddComponent<SphereCollider>();
                            t->isTrigger = true;
                            t->radius = 0.35f;
                        }};
    CodeTemplate bar{"Gold", [](SceneObject& o) {
                         auto* r = o.AddComponent<Ressource>();
                         r->_type = CurrencyType::GOLD;
                         r->_value = 1;
                         auto* t = o.AddComponent<SphereCollider>();
                         t->isTrigger = true;
                         t->radius = 0.35f;
                     }};

    SieveMiniGame* station = nullptr;
    Sieve* sieve = nullptr;
    std::vector<RigidBody*> dirt;
    MelteMiniGame* melter = nullptr;
    Melt* melt = nullptr;
    Vector2 last{};
};

} // namespace GoldTesting
