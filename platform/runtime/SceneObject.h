#pragma once
// A scene object: a named node of a scene with a transform, a tag and a layer, an active flag,
// children and components. Its scene owns it; everything else holds Weak handles.
#include "platform/base/Object.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Transform.h"

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace Engine {

class Scene;
class World;

class SceneObject final : public Object {
public:
    SceneObject(World& world, std::string name);
    ~SceneObject() override;

    World& GetWorld() const { return world_; }
    Scene* GetScene() const { return scene_; }
    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }

    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return tag_ == tag; }
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    void SetLayer(const std::string& layerName);

    bool ActiveSelf() const { return activeSelf_; }
    // Active itself, every ancestor active, and not destroyed (kept up to date, not walked).
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    // Runs OnEnable/OnDisable down the hierarchy where activity changes; deactivation also stops
    // the routines of every component that goes inactive.
    void SetActive(bool active);

    SceneObject* Parent() const { return parent_; }
    const std::vector<std::unique_ptr<SceneObject>>& Children() const { return children_; }
    // Moves this object under `parent` (nullptr: a root of the parent's scene or of its own).
    void SetParent(SceneObject* parent, bool worldPositionStays = true);
    // "a/b/c": a descendant by names.
    SceneObject* FindChild(const std::string& path) const;
    // "Root/a/b" from the scene root.
    std::string Path() const;

    bool KeepAcrossLoads() const { return keepAcrossLoads_; }

    // Adds a component; its Awake and OnEnable run during the call when the object is active
    // (or when the creation batch in progress ends).
    template <typename T, typename... Args>
    requires std::is_base_of_v<Component, T> T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c), typeid(T), T::kExecutionOrder, HooksOf<T>());
        return raw;
    }
    // Adds an already-built component (the reflection registry's factories use this); `hooks` are
    // the every-frame hooks its type overrides (HooksOf).
    Component* AddComponent(std::unique_ptr<Component> c, std::type_index type, int executionOrder,
                            std::uint32_t hooks = Hooks::All);

    // The first live component of type T on this object.
    template <typename T> T* GetComponent() const {
        for (auto& c : components_)
            if (!c->IsDestroyed())
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <typename T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!c->IsDestroyed())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Depth first, this object first; inactive objects only when asked.
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& child : children_)
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <typename T> T* GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->parent_)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

private:
    friend class World;
    friend class Scene;
    friend class Component;
    friend class Transform;

    template <typename T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        for (auto* t : GetComponents<T>())
            out.push_back(t);
        for (auto& child : children_)
            child->CollectInChildren<T>(out, includeInactive);
    }
    void Attach(std::unique_ptr<Component> c, std::type_index type, int executionOrder, std::uint32_t hooks);
    void SetSceneRecursive(Scene* scene);
    std::vector<std::unique_ptr<SceneObject>>& Container();
    void JoinContainer(std::vector<std::unique_ptr<SceneObject>>& list, std::unique_ptr<SceneObject> self);
    std::unique_ptr<SceneObject> DetachFromContainer();
    void PropagateActivation(bool wasActive);
    // Recomputes the cached activity of this object and its descendants.
    void RefreshActiveInHierarchy();

    World& world_;
    Scene* scene_ = nullptr;
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Transform transform_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    std::uint32_t siblingSlot_ = 0; // index in the parent's children or the scene's roots
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool keepAcrossLoads_ = false;
    bool destroyHooksRun_ = false;
};

// Layer names by index (0..31): "Default" is 0; projects add their own.
namespace Layers {
int NameToLayer(const std::string& name); // -1 when unknown
std::string LayerToName(int layer);
void SetLayerName(int layer, const std::string& name);
} // namespace Layers

} // namespace Engine
