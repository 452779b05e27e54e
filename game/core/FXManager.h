#pragma once
// Spawns particle effects by id from two tables of templates.
#include "game/core/CoreTypes.h"
#include "game/core/SingletonMB.h"

#include "platform/particles/ParticleSystem.h"
#include "platform/reflection/Binding.h"
#include "platform/resources/ObjectTemplate.h"

#include <vector>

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

private:
    const Engine::ObjectTemplate* FindParticle(ParticleId id) const;
    const Engine::ObjectTemplate* FindGo(ParticleGoId id) const;
    static Engine::ParticleSystem* Finish(Engine::SceneObject* spawned, bool selfDestruct);
};
