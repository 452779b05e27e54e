/*
 * Passes a component's requests on to its owner, its world and the component pool, checking first
 * that it is attached and, where it matters, not destroyed.
 */
#include "platform/runtime/Component.h"

#include "platform/runtime/ComponentPool.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/World.h"

namespace Engine {

Component::Component() = default;
Component::~Component() = default;

void* Component::operator new(std::size_t size) {
    return ComponentPool::Allocate(size);
}

void Component::operator delete(void* p, std::size_t size) {
    ComponentPool::Release(p, size);
}

Transform& Component::GetTransform() const {
    return owner_->GetTransform();
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && !IsDestroyed() && owner_ && owner_->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled || IsDestroyed()) return;
    // Under an inactive object only the flag changes; no activation or deactivation is requested
    // from the world.
    enabled_ = enabled;
    if (!owner_ || !owner_->ActiveInHierarchy()) return;
    if (enabled)
        GetWorld().ActivateComponent(this);
    else
        GetWorld().DeactivateComponent(this);
}

RoutineHandle Component::StartRoutine(Routine routine, std::string debugName) {
    // An inactive or destroyed component cannot own a routine (the routine is dropped unstarted).
    if (IsDestroyed() || !owner_ || !owner_->ActiveInHierarchy()) return {};
    // The component is passed as the routine's owner, which is what StopAllRoutines later stops
    // by.
    return GetWorld().Routines().Start(this, std::move(routine), std::move(debugName));
}

void Component::StopRoutine(RoutineHandle handle) {
    // An unattached component has no world to ask, so the call does nothing.
    if (owner_) GetWorld().Routines().Stop(handle);
}

void Component::StopAllRoutines() {
    if (owner_) GetWorld().Routines().StopAll(this);
}

void Destroy(Object* object) {
    // With no current world the request is dropped.
    if (auto* w = World::Current()) w->Destroy(object);
}

} // namespace Engine
