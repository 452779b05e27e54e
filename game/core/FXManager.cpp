/*
 * Spawns effects by looking up a template for an id, instantiating it, and passing the new object
 * to Finish, which finds its particle system and sets up self-destruction. The overloads differ in
 * where the object ends up: under the manager, at the scene's root or under a given parent. An id
 * without a template yields nullptr before anything is spawned.
 */
#include "game/core/FXManager.h"

#include "platform/reflection/Reflection.h"

using namespace Engine;

// Scans in list order, so the first of two entries with the same id wins. An entry with no
// template assigned looks the same to callers as a missing one.
const ObjectTemplate* FXManager::FindParticle(ParticleId id) const {
    for (const auto& p : m_particlesList)
        if (p.m_id == id) return p.m_particle;
    return nullptr;
}

const ObjectTemplate* FXManager::FindGo(ParticleGoId id) const {
    for (const auto& p : m_GoList)
        if (p._id == id) return p._prefab;
    return nullptr;
}

ParticleSystem* FXManager::Finish(SceneObject* spawned, bool selfDestruct) {
    if (!spawned) return nullptr;
    ParticleSystem* system = spawned->GetComponentInChildren<ParticleSystem>(true);
    // Set on the spawned copy, not the template. Without `selfDestruct` the stop action the
    // template gave it stays in force.
    if (system && selfDestruct) system->stopAction = ParticleSystem::StopAction::Destroy;
    return system;
}

ParticleSystem* FXManager::CreateParticle(ParticleId id, Vector3 position, bool selfDestruct) {
    const ObjectTemplate* t = FindParticle(id);
    if (!t) return nullptr;
    // As a child of the manager's object, the effect shares that object's lifetime.
    return Finish(GetWorld().Instantiate(*t, position, IdentityRotation(), &Owner()), selfDestruct);
}

ParticleSystem* FXManager::CreateParticle(ParticleId id, Vector3 position, Quaternion rotation,
                                          bool selfDestruct) {
    const ObjectTemplate* t = FindParticle(id);
    if (!t) return nullptr;
    // No parent here, unlike the overload above, so the effect does not follow the manager.
    return Finish(GetWorld().Instantiate(*t, position, rotation, nullptr), selfDestruct);
}

ParticleSystem* FXManager::CreateParticle(ParticleId id, Transform& parent, Vector3 localPosition,
                                          bool selfDestruct) {
    const ObjectTemplate* t = FindParticle(id);
    if (!t) return nullptr;
    SceneObject* spawned = GetWorld().Instantiate(*t, Vector3(0), IdentityRotation(), nullptr);
    spawned->SetParent(&parent.Owner(), true);
    Transform& tr = spawned->GetTransform();
    // The local values are written after SetParent because reparenting can change them. The
    // template's own root scale is replaced too: a root saved at scale 2 ends up at 1 under the
    // parent.
    tr.SetLocalPosition(localPosition);
    tr.SetLocalScale(Vector3(1));
    tr.SetLocalRotation(IdentityRotation());
    return Finish(spawned, selfDestruct);
}

ParticleSystem* FXManager::CreateParticleGo(ParticleGoId id, Vector3 position, bool selfDestruct) {
    return CreateParticleGo(id, position, IdentityRotation(), selfDestruct);
}

ParticleSystem* FXManager::CreateParticleGo(ParticleGoId id, Vector3 position, Quaternion rotation,
                                            bool selfDestruct) {
    const ObjectTemplate* t = FindGo(id);
    if (!t) return nullptr;
    return Finish(GetWorld().Instantiate(*t, position, rotation, &Owner()), selfDestruct);
}

void ParticleData::Bind(Engine::TypeBuilder<ParticleData>& b) {
    b.Field("m_id", &ParticleData::m_id).Field("m_particle", &ParticleData::m_particle);
}

void ParticleGoData::Bind(Engine::TypeBuilder<ParticleGoData>& b) {
    b.Field("_id", &ParticleGoData::_id).Field("_prefab", &ParticleGoData::_prefab);
}

void FXManager::Bind(Engine::TypeBuilder<FXManager>& b) {
    // `m_persistAcrossScene` is inherited from the singleton base and is listed here with the
    // class's own tables.
    b.Field("m_persistAcrossScene", &FXManager::m_persistAcrossScene)
        .Field("m_particlesList", &FXManager::m_particlesList)
        .Field("m_GoList", &FXManager::m_GoList);
}
