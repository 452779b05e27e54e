/*
 * Places an arrow over a named kind of object and removes it for players past the tutorial. Start
 * launches a routine that checks the tutorial once, while Update finds the target and the player,
 * picks the point to mark and adds the bounce. Both searches walk the active objects of the loaded
 * scenes, so their results are kept in weak references and looked up again only when one is gone
 * or inactive.
 */
#include "game/liveops/ArrowTuto.h"

#include "game/liveops/TutoManager.h"

#include "platform/physics/Collider.h"
#include "platform/reflection/Reflection.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/World.h"
#include "platform/time/Clock.h"

#include <cmath>

namespace {
// Goes depth first, parent before children; an inactive object ends the search of its whole
// branch.
template <typename Pred> Engine::SceneObject* FindIn(Engine::SceneObject& o, const Pred& pred) {
    if (!o.ActiveInHierarchy()) return nullptr;
    if (pred(o)) return &o;
    for (const auto& child : o.Children())
        if (Engine::SceneObject* found = FindIn(*child, pred)) return found;
    return nullptr;
}

template <typename Pred> Engine::SceneObject* FindLoaded(Engine::World& world, const Pred& pred) {
    for (Engine::Scene* scene : world.LoadedScenes()) {
        if (!scene->IsLoaded()) continue;
        for (Engine::SceneObject* root : scene->GetRootObjects())
            if (Engine::SceneObject* found = FindIn(*root, pred)) return found;
    }
    return nullptr;
}

// The point of the target's box nearest to `from` (the target's origin without a box): a long river
// is pointed at where the player would reach it.
Engine::Vector3 NearestPoint(Engine::SceneObject& target, Engine::Vector3 from) {
    const Engine::Vector3 origin = target.GetTransform().Position();
    const auto* box = target.GetComponent<Engine::BoxCollider>();
    if (!box) return origin;
    const Engine::Vector3 scale = target.GetTransform().LossyScale();
    const Engine::Vector3 centre = origin + box->center * scale;
    const Engine::Vector3 half = box->size * scale * 0.5f;
    // A mirrored object has a negative scale and glm::clamp needs its lower bound below the upper,
    // hence the absolute half size. On an axis with centre 10 and half size 4, a player at 2 gives
    // 6 and one at 12 stays 12.
    Engine::Vector3 p = glm::clamp(from, centre - glm::abs(half), centre + glm::abs(half));
    p.y = origin.y;
    return p;
}
} // namespace

void ArrowTuto::Bind(Engine::TypeBuilder<ArrowTuto>& b) {
    // Update divides by _period, so it must be above 0; a _bounce of 0 is allowed and holds the
    // arrow still.
    b.Field("_target", &ArrowTuto::_target)
        .Field("_height", &ArrowTuto::_height)
        .Field("_bounce", &ArrowTuto::_bounce)
        .AtLeast(0)
        .Field("_period", &ArrowTuto::_period)
        .Above(0);
}

Engine::SceneObject* ArrowTuto::FindByComponent(Engine::World& world, const std::string& typeName) {
    const Engine::Registry& registry = Engine::Registry::Get();
    return FindLoaded(world, [&](Engine::SceneObject& o) {
        for (Engine::Component* c : o.GetComponents<Engine::Component>())
            if (const Engine::TypeInfo* t = registry.TypeOf(*c); t && t->name == typeName) return true;
        return false;
    });
}

void ArrowTuto::Start() {
    StartRoutine(RemoveWhenCompleted(), "RemoveWhenCompleted");
}

void ArrowTuto::Update() {
    if (_target.empty()) return;
    Engine::SceneObject* target = target_.Get();
    if (!target || !target->ActiveInHierarchy()) {
        target = FindByComponent(GetWorld(), _target);
        target_.Reset(target);
    }
    // Without a target the arrow stays where it last was and the search runs again next frame.
    if (!target) return;
    Engine::SceneObject* player = player_.Get();
    if (!player || !player->ActiveInHierarchy()) {
        player = FindLoaded(GetWorld(), [](Engine::SceneObject& o) { return o.CompareTag(kPlayerTag); });
        player_.Reset(player);
    }
    const Engine::Vector3 over =
        player ? NearestPoint(*target, player->GetTransform().Position()) : target->GetTransform().Position();
    // The remainder keeps phase between 0 and 1, half a sine wave, so one period is one rise and
    // fall. At 1.0 s with a period of 0.8 and a bounce of 0.5, phase is 0.25 and lift about 0.35.
    const float phase = static_cast<float>(std::fmod(Engine::Time::GameTime(), _period) / _period);
    const float lift = _bounce * std::abs(std::sin(phase * 3.14159265f));
    GetTransform().SetPosition(over + Engine::Vector3(0, _height + lift, 0));
}

Engine::Routine ArrowTuto::RemoveWhenCompleted() {
    co_await Engine::WaitForSeconds(kDelay);
    // Without a TutoManager, or with the tutorial still open at this moment, the routine ends and
    // the arrow stays.
    if (TutoManager* tuto = TutoManager::Instance(); tuto && tuto->GetTutoValue())
        GetWorld().Destroy(&Owner());
}
