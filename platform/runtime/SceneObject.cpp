/*
 * Keeps the scene tree consistent while objects are parented, reordered, switched on or off and
 * given components. An object is owned by one container, its parent's children or its scene's
 * roots, and its stored sibling slot must match its place there, so moves renumber whatever
 * shifted. Activity is cached per object: a change first refreshes the cache of the whole subtree
 * and only then runs hooks through the world. The layer-name table at the end is shared by the
 * whole process, not kept per world.
 */
#include "platform/runtime/SceneObject.h"

#include "platform/base/Log.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/World.h"

#include <algorithm>
#include <array>
#include <cassert>

namespace Engine {

SceneObject::SceneObject(World& world, std::string name) : world_(world), transform_(*this) {
    SetName(std::move(name));
}

SceneObject::~SceneObject() {
    // Children first, then components: a component's destructor may still look at its object.
    children_.clear();
    components_.clear();
}

void SceneObject::RefreshActiveInHierarchy() {
    // Reads the parent's cached flag instead of walking up, so the parent has to be up to date
    // first; that is why the recursion goes from the top down.
    activeInHierarchy_ = activeSelf_ && !IsDestroyed() && (!parent_ || parent_->activeInHierarchy_);
    for (auto& child : children_)
        if (child) child->RefreshActiveInHierarchy();
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active || IsDestroyed()) return;
    const bool was = ActiveInHierarchy();
    activeSelf_ = active;
    // The whole subtree knows its new state before the first hook runs.
    RefreshActiveInHierarchy();
    PropagateActivation(was);
}

// Call it after RefreshActiveInHierarchy, with the activity read before that refresh; comparing
// the two tells whether any hooks are due.
void SceneObject::PropagateActivation(bool wasActive) {
    const bool now = ActiveInHierarchy();
    if (now == wasActive) return;
    // Hooks may add components or move children; walk copies and re-check each entry.
    std::vector<Component*> comps;
    comps.reserve(components_.size());
    for (auto& c : components_)
        comps.push_back(c.get());
    for (Component* c : comps) {
        if (c->IsDestroyed() || &c->Owner() != this) continue;
        if (now) {
            world_.ActivateComponent(c);
        } else {
            world_.DeactivateComponent(c);
            // Comes after the disable hooks, so a routine started by OnDisable is stopped as well.
            world_.routines_.StopAll(c);
        }
    }
    std::vector<SceneObject*> kids;
    for (auto& child : children_)
        kids.push_back(child.get());
    // A child that is itself switched off was inactive before and stays so, along with its
    // subtree. Any other child had the same old activity as this object, so wasActive passes down
    // unchanged.
    for (SceneObject* child : kids)
        if (child->parent_ == this && child->activeSelf_ && !child->IsDestroyed())
            child->PropagateActivation(wasActive);
}

void SceneObject::SetLayer(const std::string& layerName) {
    const int l = Layers::NameToLayer(layerName);
    if (l >= 0) layer_ = l;
}

std::vector<std::unique_ptr<SceneObject>>& SceneObject::Container() {
    return parent_ ? parent_->children_ : scene_->roots_;
}

void SceneObject::JoinContainer(std::vector<std::unique_ptr<SceneObject>>& list,
                                std::unique_ptr<SceneObject> self) {
    siblingSlot_ = static_cast<std::uint32_t>(list.size());
    list.push_back(std::move(self));
}

// Closes the gap by shifting later siblings down one slot. The detached object keeps its old slot
// and parent_ until the caller puts it into another container.
std::unique_ptr<SceneObject> SceneObject::DetachFromContainer() {
    auto& list = Container();
    assert(siblingSlot_ < list.size() && list[siblingSlot_].get() == this);
    std::unique_ptr<SceneObject> self = std::move(list[siblingSlot_]);
    list.erase(list.begin() + siblingSlot_);
    for (std::size_t i = siblingSlot_; i < list.size(); ++i)
        list[i]->siblingSlot_ = static_cast<std::uint32_t>(i);
    return self;
}

void SceneObject::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& child : children_)
        child->SetSceneRecursive(scene);
}

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // Walking up from the new parent finds a cycle before anything has changed, so a refused call
    // leaves the tree as it was.
    for (SceneObject* p = parent; p; p = p->parent_) {
        if (p == this) {
            Debug::LogError("Cannot parent " + Name() + " under itself or one of its children");
            return;
        }
    }
    // World placement is derived through the parent chain, so it has to be read while the old
    // parent is still set.
    const Vector3 pos = transform_.Position();
    const Quaternion rot = transform_.Rotation();
    const Vector3 scale = transform_.LossyScale();
    const bool was = ActiveInHierarchy();

    world_.TouchStructure();
    // Must run before parent_ changes, because Container() uses parent_ to choose the list to
    // detach from.
    std::unique_ptr<SceneObject> self = DetachFromContainer();
    if (parent) {
        parent_ = parent;
        JoinContainer(parent->children_, std::move(self));
        SetSceneRecursive(parent->scene_);
        // World::KeepAcrossLoads sets this flag on the topmost object only, so an object that
        // gains a parent gives it up.
        keepAcrossLoads_ = false;
    } else {
        parent_ = nullptr;
        JoinContainer(scene_->roots_, std::move(self));
    }
    RefreshActiveInHierarchy();
    if (worldPositionStays) {
        transform_.SetPosition(pos);
        transform_.SetRotation(rot);
        // A world scale of 2 under a parent scale of 4 becomes a local 0.5. An axis where the
        // parent's scale is zero can't be divided and takes the world value as it is.
        const Vector3 parentScale = parent ? parent->transform_.LossyScale() : Vector3(1);
        transform_.SetLocalScale(Vector3(parentScale.x != 0 ? scale.x / parentScale.x : scale.x,
                                         parentScale.y != 0 ? scale.y / parentScale.y : scale.y,
                                         parentScale.z != 0 ? scale.z / parentScale.z : scale.z));
    }
    // Hooks run last, when the object already has its new parent, scene and placement.
    PropagateActivation(was);
}

// Takes the first live child with a matching name at each level and never backtracks: with two
// children named "a", "a/b" searches only the first. An empty part, as after a trailing slash,
// matches only a child whose name is empty.
SceneObject* SceneObject::FindChild(const std::string& path) const {
    const SceneObject* at = this;
    std::size_t start = 0;
    while (at && start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::string part =
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const SceneObject* next = nullptr;
        for (auto& c : at->children_)
            if (!c->IsDestroyed() && c->Name() == part) {
                next = c.get();
                break;
            }
        at = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<SceneObject*>(at == this ? nullptr : at);
}

std::string SceneObject::Path() const {
    return parent_ ? parent_->Path() + "/" + Name() : Name();
}

Component* SceneObject::AddComponent(std::unique_ptr<Component> c, std::type_index type, int executionOrder,
                                     std::uint32_t hooks) {
    Component* raw = c.get();
    Attach(std::move(c), type, executionOrder, hooks);
    return raw;
}

void SceneObject::Attach(std::unique_ptr<Component> c, std::type_index type, int executionOrder,
                         std::uint32_t hooks) {
    Component* raw = c.get();
    raw->owner_ = this;
    raw->world_ = &world_;
    raw->exactType_ = type;
    raw->executionOrder_ = executionOrder;
    raw->hooks_ = hooks;
    // The fields above are set first because registration files the component by its exact type
    // and hooks. Activation comes last, since it may run Awake and OnEnable at once, and those can
    // look at the object and find the component in place.
    components_.push_back(std::move(c));
    world_.TouchStructure();
    world_.RegisterComponent(raw);
    if (ActiveInHierarchy()) world_.ActivateComponent(raw);
}

// Sibling order lives in the container that holds the object.
int Transform::GetSiblingIndex() const {
    return static_cast<int>(owner_.siblingSlot_);
}

void Transform::SetSiblingIndex(int index) {
    SceneObject& o = owner_;
    auto& list = o.Container();
    const int from = GetSiblingIndex();
    // The index is the final position, counted with the object already taken out. Moving A from 0
    // to 2 in A B C D gives B C A D, and only slots 0 to 2 need renumbering.
    index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    auto item = std::move(list[static_cast<std::size_t>(from)]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + index, std::move(item));
    for (int i = std::min(from, index); i <= std::max(from, index); ++i)
        list[static_cast<std::size_t>(i)]->siblingSlot_ = static_cast<std::uint32_t>(i);
}

void Transform::SetAsLastSibling() {
    // Any index past the end works here, as SetSiblingIndex clamps it to the last slot.
    SetSiblingIndex(1 << 30);
}

namespace Layers {
namespace {
std::array<std::string, 32>& Names() {
    static std::array<std::string, 32> names = [] {
        std::array<std::string, 32> n{};
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}
} // namespace
int NameToLayer(const std::string& name) {
    auto& n = Names();
    // Unnamed slots are skipped, so an empty name gives -1 rather than the first free layer. If
    // two layers share a name, the lower index wins.
    for (int i = 0; i < 32; ++i)
        if (!n[static_cast<std::size_t>(i)].empty() && n[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}
std::string LayerToName(int layer) {
    return layer >= 0 && layer < 32 ? Names()[static_cast<std::size_t>(layer)] : "";
}
void SetLayerName(int layer, const std::string& name) {
    // An index outside 0 to 31 is ignored, and an empty name makes the layer unnamed again.
    if (layer >= 0 && layer < 32) Names()[static_cast<std::size_t>(layer)] = name;
}
} // namespace Layers

} // namespace Engine
