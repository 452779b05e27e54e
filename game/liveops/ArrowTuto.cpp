#include "game/liveops/ArrowTuto.h"

#include "game/liveops/TutoManager.h"

#include "platform/reflection/Reflection.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/World.h"
#include "platform/time/Clock.h"

#include <cmath>

namespace {
Engine::SceneObject* FindIn(Engine::SceneObject& o, const std::string& typeName) {
    if (!o.ActiveInHierarchy()) return nullptr;
    const Engine::Registry& registry = Engine::Registry::Get();
    for (Engine::Component* c : o.GetComponents<Engine::Component>())
        if (const Engine::TypeInfo* t = registry.TypeOf(*c); t && t->name == typeName) return &o;
    for (const auto& child : o.Children())
        if (Engine::SceneObject* found = FindIn(*child, typeName)) return found;
    return nullptr;
}
} // namespace

void ArrowTuto::Bind(Engine::TypeBuilder<ArrowTuto>& b) {
    b.Field("_target", &ArrowTuto::_target)
        .Field("_height", &ArrowTuto::_height)
        .Field("_bounce", &ArrowTuto::_bounce)
        .AtLeast(0)
        .Field("_period", &ArrowTuto::_period)
        .Above(0);
}

Engine::SceneObject* ArrowTuto::FindByComponent(Engine::World& world, const std::string& typeName) {
    for (Engine::Scene* scene : world.LoadedScenes()) {
        if (!scene->IsLoaded()) continue;
        for (Engine::SceneObject* root : scene->GetRootObjects())
            if (Engine::SceneObject* found = FindIn(*root, typeName)) return found;
    }
    return nullptr;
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
    if (!target) return;
    const float phase = static_cast<float>(std::fmod(Engine::Time::GameTime(), _period) / _period);
    const float lift = _bounce * std::abs(std::sin(phase * 3.14159265f));
    GetTransform().SetPosition(target->GetTransform().Position() + Engine::Vector3(0, _height + lift, 0));
}

Engine::Routine ArrowTuto::RemoveWhenCompleted() {
    co_await Engine::WaitForSeconds(kDelay);
    if (TutoManager* tuto = TutoManager::Instance(); tuto && tuto->GetTutoValue())
        GetWorld().Destroy(&Owner());
}
