#pragma once
// Spawns particle effects by id from two tables of templates.
#include "game/core/CoreTypes.h"
#include "game/core/SingletonMB.h"

#include "platform/particles/ParticleSystem.h"
#include "platform/reflection/Binding.h"
#include "platform/resources/ObjectTemplate.h"

#include <vector>

class FloatingNumber;

struct ParticleData {
    static void Bind(Engine::TypeBuilder<ParticleData>& b);
    ParticleId m_id = ParticleId::BUILD;
    const Engine::ObjectTemplate* m_particle = nullptr; // a template whose root carries a particle system
};

struct ParticleGoData {
    static void Bind(Engine::TypeBuilder<ParticleGoData>& b);
    ParticleGoId _id = ParticleGoId::GOLDPICK;
    const Engine::ObjectTemplate* _prefab =
        nullptr; // an effect object with a particle system on it or a child
};

class FXManager : public SingletonMB<FXManager> {
public:
    static void Bind(Engine::TypeBuilder<FXManager>& b);
    std::vector<ParticleData> m_particlesList;
    std::vector<ParticleGoData> m_GoList;
    // The rising number shown where something is gained or paid: its template, its colours and how
    // far above the spot it starts.
    const Engine::ObjectTemplate* m_floatingNumber = nullptr;
    Engine::Color m_gainColor{1.0f, 0.86f, 0.25f, 1};
    Engine::Color m_payColor{1.0f, 0.45f, 0.35f, 1};
    float m_numberHeight = 2.5f;
    // The scale punch of a pickup: how much larger at its peak, and for how long.
    float m_punch = 0.15f;
    float m_punchDuration = 0.2f;

    // Each returns the spawned particle system, or nullptr when the table has no entry for the id.
    // With `selfDestruct` the system's object is destroyed once it has finished playing.

    // At `position`, identity rotation, as a child of the effects manager.
    Engine::ParticleSystem* CreateParticle(ParticleId id, Engine::Vector3 position, bool selfDestruct);
    // At `position` with `rotation`, as a root object.
    Engine::ParticleSystem* CreateParticle(ParticleId id, Engine::Vector3 position,
                                           Engine::Quaternion rotation, bool selfDestruct);
    // Attached to `parent` at `localPosition`, unit scale, identity local rotation.
    Engine::ParticleSystem* CreateParticle(ParticleId id, Engine::Transform& parent,
                                           Engine::Vector3 localPosition, bool selfDestruct);
    // The effect object at `position` as a child of the manager; the first system on it or its children.
    Engine::ParticleSystem* CreateParticleGo(ParticleGoId id, Engine::Vector3 position, bool selfDestruct);
    Engine::ParticleSystem* CreateParticleGo(ParticleGoId id, Engine::Vector3 position,
                                             Engine::Quaternion rotation, bool selfDestruct);

    // "+N" (a gain, amount above 0) or "-N" (a payment, below 0) rising above `position`. An amount
    // for the same spot and sign while its number is young adds to it. None without a template.
    FloatingNumber* ShowAmount(Engine::Object& spot, Engine::Vector3 position, int amount);
    // The pickup punch on `target`.
    void Punch(Engine::SceneObject& target);

    // Through the scene's effects manager; nothing in a scene without one (a station's test bench).
    static void Amount(Engine::Object& spot, Engine::Vector3 position, int amount);
    static void PunchOf(Engine::SceneObject* target);
    static void Burst(ParticleId id, Engine::Vector3 position);

private:
    struct Shown {
        Engine::Weak<Engine::Object> spot;
        Engine::Weak<FloatingNumber> number;
    };
    std::vector<Shown> shown_;

    const Engine::ObjectTemplate* FindParticle(ParticleId id) const;
    const Engine::ObjectTemplate* FindGo(ParticleGoId id) const;
    static Engine::ParticleSystem* Finish(Engine::SceneObject* spawned, bool selfDestruct);
};
