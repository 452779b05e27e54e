#pragma once
// The world: every loaded scene, the clocks, the routines, input and the platform services, and
// the frame that drives them. One world exists at a time and is reachable as World::Current().
//
// The frame, in order:
//   read input -> Start (components not started yet) -> Update -> routines -> tweens and other
//   after-routine services -> physics steps (fixed 0.02 s, as many as the accumulated game time
//   asks; each runs FixedUpdate, the physics services, then trigger callbacks) -> LateUpdate ->
//   after-frame services -> deferred destroys -> end-of-frame services (preference commit) -> render.
#include "platform/base/Event.h"
#include "platform/input/Input.h"
#include "platform/resources/ResourceStore.h"
#include "platform/runtime/CodeTemplate.h"
#include "platform/runtime/ComponentList.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/WorldRegistry.h"
#include "platform/runtime/WorldSystem.h"
#include "platform/time/Clock.h"
#include "platform/time/RoutineScheduler.h"

#include <filesystem>
#include <map>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Engine {

struct WorldSettings {
    std::filesystem::path dataDir;   // preferences, analytics, log; empty: nothing written
    std::filesystem::path assetsDir; // scenes, templates, resources
    float fixedDeltaTime = 0.02f;
    int maxPhysicsStepsPerFrame = 8;
};

class World {
public:
    explicit World(WorldSettings settings = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* Current();
    static World& Get(); // asserts there is one

    // Makes a world the current one while it lives, and gives the previous one back after: a
    // frame of one world, stepped between another's, runs with its own world current.
    class CurrentScope {
    public:
        explicit CurrentScope(World& world);
        ~CurrentScope();
        CurrentScope(const CurrentScope&) = delete;
        CurrentScope& operator=(const CurrentScope&) = delete;

    private:
        World* previous_;
    };

    // State the world's components share (singleton instances, remote-bound settings, shared
    // events): one value per type, gone with the world.
    WorldRegistry& Shared() { return *registry_; }

    const WorldSettings& Settings() const { return settings_; }
    const std::filesystem::path& DataDir() const { return settings_.dataDir; }
    const std::filesystem::path& AssetsDir() const { return settings_.assetsDir; }

    Clock& GetClock() { return clock_; }
    RoutineScheduler& Routines() { return routines_; }
    Input& GetInput() { return input_; }
    Screen& GetScreen() { return screen_; }
    ResourceStore& Resources() { return resources_; }

    // --- scenes ---
    Scene& CreateScene(const std::string& name, const std::string& path = {}, int buildIndex = -1);
    Scene* ActiveScene() const { return activeScene_; }
    bool SetActiveScene(Scene* scene);
    // The scene that holds objects kept across loads.
    Scene& PersistentScene() { return *persistent_; }
    // Loaded scenes, oldest first, without the persistent one.
    std::vector<Scene*> LoadedScenes() const;
    Scene* FindScene(const std::string& nameOrPath) const;
    Scene* SceneByHandle(std::uint64_t handle) const;
    // Destroys every object of the scene (deferred) and removes it at the end of the frame.
    void UnloadScene(Scene& scene);
    // Unloads every loaded scene except the persistent one (a single-mode load).
    void UnloadAllScenes();

    // --- objects ---
    SceneObject* CreateObject(const std::string& name, SceneObject* parent = nullptr, Scene* scene = nullptr);
    SceneObject* Instantiate(const ObjectTemplate& source, Vector3 position, Quaternion rotation,
                             SceneObject* parent = nullptr);
    SceneObject* Instantiate(const ObjectTemplate& source, SceneObject* parent = nullptr);
    void Destroy(Object* object);
    void KeepAcrossLoads(SceneObject* object);

    // Creation hooks of everything added while a batch is open run when the outermost batch closes,
    // by execution order, then creation order.
    class CreationBatch {
    public:
        explicit CreationBatch(World& world);
        ~CreationBatch();
        CreationBatch(const CreationBatch&) = delete;
        CreationBatch& operator=(const CreationBatch&) = delete;

    private:
        World& world_;
    };

    // The first live component of type T whose object is active, among the loaded scenes.
    template <typename T> T* FindFirst() const {
        return static_cast<T*>(FindFirstOf(
            typeid(T), [](Component* c) { return dynamic_cast<T*>(c) != nullptr; }, false));
    }
    template <typename T> std::vector<T*> FindAll(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Component* c : FindAllOf(
                 typeid(T), [](Component* c) { return dynamic_cast<T*>(c) != nullptr; }, includeInactive))
            out.push_back(static_cast<T*>(dynamic_cast<T*>(c)));
        return out;
    }

    // --- frame ---
    void Step(float unscaledDt);
    void StepFrames(int frames, float dt);
    bool IsQuitting() const { return quitting_; }
    // Sends OnApplicationQuit to every component and the quit notification, once.
    void Quit();
    void SetFocus(bool focused);
    bool HasFocus() const { return focused_; }

    Event<>& OnQuit() { return onQuit_; }
    Event<bool>& OnFocusChanged() { return onFocus_; }

    // --- services ---
    // Services join the frame in the order they are added.
    template <typename T, typename... Args> T& AddSystem(Args&&... args) {
        static_assert(std::is_base_of_v<WorldSystem, T>);
        auto s = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *s;
        systems_.push_back({typeid(T), std::move(s)});
        systemsByType_.emplace(typeid(T), &ref); // a second of the same type is not the one found
        return ref;
    }
    // The service added as exactly T (the first one, if several were), or nullptr.
    template <typename T> T* GetSystem() const {
        static_assert(std::is_base_of_v<WorldSystem, T>);
        auto found = systemsByType_.find(typeid(T));
        return found == systemsByType_.end() ? nullptr : static_cast<T*>(found->second);
    }

    // Calls f(T*) for each live component of type T whose object is active, in creation order, without
    // gathering them first (f may add components; those added are seen too).
    template <typename T, typename F> void ForEach(F&& f) const {
        const TypeMatch& m =
            MatchingTypes(typeid(T), [](Component* c) { return dynamic_cast<T*>(c) != nullptr; });
        if (m.yes.size() != 1) {
            for (T* t : FindAll<T>())
                f(t);
            return;
        }
        auto b = byType_.find(m.yes.front());
        if (b == byType_.end()) return;
        const std::vector<Component*>& items = b->second.items;
        for (std::size_t i = 0; i < items.size(); ++i)
            // Every item is of the one exact type that is a T: no cast to check.
            if (Component* c = items[i]; c && Findable(c, false)) f(static_cast<T*>(c));
    }

    // Counts for tests and the inspector.
    std::size_t LiveComponentCount() const { return all_.Size(); }

    // Moves on whenever a component is added or destroyed or an object changes parent or is
    // destroyed: lookups cached along the hierarchy (the UI's canvas and parent rectangle) hold
    // while it stands still.
    std::uint64_t StructureVersion() const { return structureVersion_; }
    void TouchStructure() { ++structureVersion_; }

private:
    friend class SceneObject;
    friend class Component;
    friend class Scene;

    void RegisterComponent(Component* c);
    void UnregisterComponent(Component* c);
    void ActivateComponent(Component* c);
    void DeactivateComponent(Component* c);
    void RunAwake(Component* c);
    void QueueStart(Component* c);
    void RunStarts();
    void FlushDestroys();
    void RunDestroyHooks(SceneObject* object);
    void DestroyComponentNow(Component* c);
    void MarkDestroyed(SceneObject* object);
    void Free(SceneObject* object);
    void Free(Component* c);
    static bool Findable(const Component* c, bool includeInactive);
    Component* FindFirstOf(std::type_index type, bool (*isA)(Component*), bool includeInactive) const;
    std::vector<Component*> FindAllOf(std::type_index type, bool (*isA)(Component*),
                                      bool includeInactive) const;
    struct TypeMatch {
        bool (*isA)(Component*) = nullptr;
        std::vector<std::type_index> yes;     // exact types that are of the queried type
        std::vector<std::type_index> unknown; // exact types with no live instance to ask yet
    };
    const TypeMatch& MatchingTypes(std::type_index type, bool (*isA)(Component*)) const;

    WorldSettings settings_;
    Clock clock_;
    RoutineScheduler routines_;
    Input input_;
    Screen screen_;
    ResourceStore resources_;

    std::vector<std::unique_ptr<Scene>> scenes_; // [0] is the persistent scene
    Scene* persistent_ = nullptr;
    Scene* activeScene_ = nullptr;
    std::uint64_t nextSceneHandle_ = 0;

    // Every registered component, and per every-frame hook those whose type overrides it; all by
    // execution order, then creation order.
    ComponentList all_{Component::AllSlot};
    ComponentList updates_{Component::UpdateSlot};
    ComponentList fixedUpdates_{Component::FixedUpdateSlot};
    ComponentList lateUpdates_{Component::LateUpdateSlot};
    std::uint64_t nextSerial_ = 0;
    // Live components by exact type, in creation order (holes closed as in ComponentList); and, per
    // queried type, the exact types that are of it (worked out once per pair).
    struct Bucket {
        std::vector<Component*> items;
        std::size_t holes = 0;
    };
    std::unordered_map<std::type_index, Bucket> byType_;
    mutable std::unordered_map<std::type_index, TypeMatch> matches_;
    std::vector<std::type_index> exactTypes_;

    int batchDepth_ = 0;
    std::vector<Component*> pendingAwake_;
    std::vector<Component*> pendingStart_; // OnEnable delivered, Start not yet run; holes allowed
    struct Doomed {
        Object* object;
        bool isSceneObject;
    };
    std::vector<Doomed> destroyQueue_;
    std::vector<Scene*> scenesToRemove_;

    std::uint64_t structureVersion_ = 1;
    double physicsAccumulator_ = 0;
    bool quitting_ = false;
    bool focused_ = true;
    Event<> onQuit_;
    Event<bool> onFocus_;

    std::vector<std::pair<std::type_index, std::unique_ptr<WorldSystem>>> systems_;
    std::unordered_map<std::type_index, WorldSystem*> systemsByType_;
    WorldRegistry* registry_ = nullptr;
    World* previous_ = nullptr;
};

} // namespace Engine
