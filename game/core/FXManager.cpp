/*
 * Spawns effect objects from templates and shows rising numbers for amounts gained or paid. An
 * effect request looks its id up in a table, instantiates the template found and passes the object
 * to Finish, which picks out the particle system to return. Amounts take another path: ShowAmount
 * remembers the numbers it has spawned in a list of weak handles, so that a later amount can join
 * one still on screen. The static functions forward to the current instance and do nothing when
 * there is none.
 */
#include "game/core/FXManager.h"

#include "game/core/FloatingNumber.h"

#include "platform/base/Log.h"
#include "platform/reflection/Reflection.h"
#include "platform/runtime/SceneObject.h"
#include "platform/tween/Tweens.h"

#include <algorithm>

using namespace Engine;

// The first entry with the id wins, so a duplicate further down is never used. An entry whose
// template is unset gives nullptr, just like a missing id.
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
    // Without `selfDestruct` the template's own stop action stays as it is. An object with no
    // particle system is not set to destroy itself, and the caller gets nullptr.
    if (system && selfDestruct) system->stopAction = ParticleSystem::StopAction::Destroy;
    return system;
}

ParticleSystem* FXManager::CreateParticle(ParticleId id, Vector3 position, bool selfDestruct) {
    const ObjectTemplate* t = FindParticle(id);
    if (!t) return nullptr;
    return Finish(GetWorld().Instantiate(*t, position, IdentityRotation(), &Owner()), selfDestruct);
}

ParticleSystem* FXManager::CreateParticle(ParticleId id, Vector3 position, Quaternion rotation,
                                          bool selfDestruct) {
    const ObjectTemplate* t = FindParticle(id);
    if (!t) return nullptr;
    return Finish(GetWorld().Instantiate(*t, position, rotation, nullptr), selfDestruct);
}

ParticleSystem* FXManager::CreateParticle(ParticleId id, Transform& parent, Vector3 localPosition,
                                          bool selfDestruct) {
    const ObjectTemplate* t = FindParticle(id);
    if (!t) return nullptr;
    SceneObject* spawned = GetWorld().Instantiate(*t, Vector3(0), IdentityRotation(), nullptr);
    spawned->SetParent(&parent.Owner(), true);
    Transform& tr = spawned->GetTransform();
    // The local pose is written after parenting because it is relative to the parent; it replaces
    // whatever SetParent left, and the template's own root scale and rotation too.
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

FloatingNumber* FXManager::ShowAmount(Object& spot, Vector3 position, int amount) {
    if (!m_floatingNumber || amount == 0) return nullptr;
    // Entries whose spot or number is gone are dropped first, which is why the loop below can use
    // `number` without a null check.
    shown_.erase(std::remove_if(shown_.begin(), shown_.end(),
                                [](const Shown& s) { return !s.spot.Get() || !s.number.Get(); }),
                 shown_.end());
    for (Shown& s : shown_) {
        FloatingNumber* number = s.number.Get();
        // Gains and payments at one spot stay apart: after +5, a further +3 is offered to the same
        // number, while -2 gets its own.
        if (s.spot.Get() != &spot || (number->Amount() < 0) != (amount < 0)) continue;
        // When the number refuses the amount, the search goes on, and a new number is spawned if
        // no other takes it. One spot can therefore have several entries at once.
        if (number->Add(amount)) return number;
    }
    SceneObject* spawned = GetWorld().Instantiate(*m_floatingNumber, nullptr);
    if (!spawned) return nullptr;
    // With the default height of 2.5, a position at y = 1 starts the number at y = 3.5.
    spawned->GetTransform().SetPosition(position + Vector3(0, m_numberHeight, 0));
    FloatingNumber* number = spawned->GetComponentInChildren<FloatingNumber>(true);
    if (!number) {
        Debug::LogError("FXManager: the floating number's template has no FloatingNumber", this);
        // Destroyed here because nothing else holds the object, which would otherwise stay in the
        // world.
        GetWorld().Destroy(spawned);
        return nullptr;
    }
    // The colour is chosen once, from the first amount; it still fits after merging, since only
    // amounts of the same sign are added.
    number->Show(amount, amount > 0 ? m_gainColor : m_payColor);
    shown_.push_back({Weak<Object>(&spot), Weak<FloatingNumber>(number)});
    return number;
}

void FXManager::Punch(SceneObject& target) {
    // The same strength on all three axes keeps the target's proportions during the punch.
    Tweens::PunchScale(target.GetTransform(), Vector3(m_punch), m_punchDuration, 6, 1);
}

void FXManager::Amount(Object& spot, Vector3 position, int amount) {
    if (FXManager* fx = Instance()) fx->ShowAmount(spot, position, amount);
}

void FXManager::PunchOf(SceneObject* target) {
    if (FXManager* fx = Instance(); fx && target) fx->Punch(*target);
}

void FXManager::Burst(ParticleId id, Vector3 position) {
    // Self-destruction is requested because the returned system is dropped, leaving the caller no
    // handle to clean it up with.
    if (FXManager* fx = Instance()) fx->CreateParticle(id, position, true);
}

void ParticleData::Bind(Engine::TypeBuilder<ParticleData>& b) {
    b.Field("m_id", &ParticleData::m_id).Field("m_particle", &ParticleData::m_particle);
}

void ParticleGoData::Bind(Engine::TypeBuilder<ParticleGoData>& b) {
    b.Field("_id", &ParticleGoData::_id).Field("_prefab", &ParticleGoData::_prefab);
}

// `shown_` is not registered: it is run-time bookkeeping that ShowAmount rebuilds as it goes.
void FXManager::Bind(Engine::TypeBuilder<FXManager>& b) {
    b.Field("m_persistAcrossScene", &FXManager::m_persistAcrossScene)
        .Field("m_particlesList", &FXManager::m_particlesList)
        .Field("m_GoList", &FXManager::m_GoList)
        .Field("m_floatingNumber", &FXManager::m_floatingNumber)
        .Field("m_gainColor", &FXManager::m_gainColor)
        .Field("m_payColor", &FXManager::m_payColor)
        .Field("m_numberHeight", &FXManager::m_numberHeight)
        .Field("m_punch", &FXManager::m_punch)
        .Field("m_punchDuration", &FXManager::m_punchDuration);
}
