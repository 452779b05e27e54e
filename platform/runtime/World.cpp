#include "platform/runtime/World.h"

#include "platform/base/Log.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <unordered_set>

namespace Engine {

namespace {
World* g_current = nullptr;

bool OrderLess(const Component* a, const Component* b) {
    if (a->GetExecutionOrder() != b->GetExecutionOrder())
        return a->GetExecutionOrder() < b->GetExecutionOrder();
    return a->CreationSerial() < b->CreationSerial();
}
} // namespace

World::World(WorldSettings settings)
    : settings_(std::move(settings)), routines_(clock_), resources_(settings_.assetsDir) {
    previous_ = g_current;
    g_current = this;
    scenes_.push_back(std::make_unique<Scene>(*this, "DontDestroyOnLoad", "", -1, ++nextSceneHandle_));
    persistent_ = scenes_.front().get();
    screen_.SetSize(screen_.width, screen_.height);
}

World::~World() {
    Quit();
    for (auto it = scenes_.rbegin(); it != scenes_.rend(); ++it)
        for (SceneObject* root : (*it)->GetRootObjects())
            Destroy(root);
    FlushDestroys();
    scenes_.clear();
    // Services go after the objects that may use them in their destroy hooks.
    // Last added first; one that is gone is no longer found by the others' destructors.
    while (!systems_.empty()) {
        auto found = systemsByType_.find(systems_.back().first);
        if (found != systemsByType_.end() && found->second == systems_.back().second.get())
            systemsByType_.erase(found);
        systems_.pop_back();
    }
    g_current = previous_;
}

World* World::Current() {
    return g_current;
}

World& World::Get() {
    assert(g_current && "no world exists");
    return *g_current;
}

// ---------------------------------------------------------------- scenes

Scene& World::CreateScene(const std::string& name, const std::string& path, int buildIndex) {
    scenes_.push_back(std::make_unique<Scene>(*this, name, path, buildIndex, ++nextSceneHandle_));
    Scene& s = *scenes_.back();
    if (!activeScene_) activeScene_ = &s;
    return s;
}

bool World::SetActiveScene(Scene* scene) {
    if (!scene || scene == persistent_ || !scene->IsLoaded()) return false;
    activeScene_ = scene;
    return true;
}

std::vector<Scene*> World::LoadedScenes() const {
    std::vector<Scene*> out;
    for (auto& s : scenes_)
        if (s.get() != persistent_ && s->IsLoaded()) out.push_back(s.get());
    return out;
}

Scene* World::FindScene(const std::string& nameOrPath) const {
    for (Scene* s : LoadedScenes())
        if (s->Name() == nameOrPath || (!s->Path().empty() && s->Path() == nameOrPath)) return s;
    return nullptr;
}

Scene* World::SceneByHandle(std::uint64_t handle) const {
    for (auto& s : scenes_)
        if (s->Handle() == handle && s->IsLoaded()) return s.get();
    return nullptr;
}

void World::UnloadScene(Scene& scene) {
    if (&scene == persistent_ || scene.unloading_) return;
    scene.unloading_ = true;
    for (SceneObject* root : scene.GetRootObjects())
        Destroy(root);
    scenesToRemove_.push_back(&scene);
    if (activeScene_ == &scene) {
        activeScene_ = nullptr;
        for (Scene* s : LoadedScenes())
            activeScene_ = s; // the newest remaining one
    }
}

void World::UnloadAllScenes() {
    for (Scene* s : LoadedScenes())
        UnloadScene(*s);
}

// ---------------------------------------------------------------- objects

SceneObject* World::CreateObject(const std::string& name, SceneObject* parent, Scene* scene) {
    auto obj = std::make_unique<SceneObject>(*this, name);
    SceneObject* raw = obj.get();
    if (parent) {
        raw->parent_ = parent;
        parent->children_.push_back(std::move(obj));
        raw->SetSceneRecursive(parent->scene_);
    } else {
        Scene* target = scene ? scene : (activeScene_ ? activeScene_ : persistent_);
        target->roots_.push_back(std::move(obj));
        raw->SetSceneRecursive(target);
    }
    return raw;
}

SceneObject* World::Instantiate(const ObjectTemplate& source, SceneObject* parent) {
    CreationBatch batch(*this);
    Scene& scene = parent ? *parent->GetScene() : (activeScene_ ? *activeScene_ : *persistent_);
    return source.Build(scene, parent);
}

SceneObject* World::Instantiate(const ObjectTemplate& source, Vector3 position, Quaternion rotation,
                                SceneObject* parent) {
    CreationBatch batch(*this);
    Scene& scene = parent ? *parent->GetScene() : (activeScene_ ? *activeScene_ : *persistent_);
    SceneObject* root = source.Build(scene, parent);
    if (root) root->GetTransform().SetPositionAndRotation(position, rotation);
    return root;
}

void World::KeepAcrossLoads(SceneObject* object) {
    if (!Exists(object)) return;
    SceneObject* root = object;
    while (root->parent_)
        root = root->parent_;
    root->keepAcrossLoads_ = true;
    if (root->scene_ == persistent_) return;
    std::unique_ptr<SceneObject> self = root->DetachFromContainer();
    persistent_->roots_.push_back(std::move(self));
    root->SetSceneRecursive(persistent_);
}

void World::MarkDestroyed(SceneObject* object) {
    object->MarkDestroyed();
    for (auto& c : object->components_) {
        if (!c->IsDestroyed()) c->MarkDestroyed();
        routines_.StopAll(c.get());
    }
    for (auto& child : object->children_)
        MarkDestroyed(child.get());
}

void World::Destroy(Object* object) {
    if (!object || object->IsDestroyed()) return;
    if (auto* o = dynamic_cast<SceneObject*>(object)) {
        MarkDestroyed(o);
        destroyQueue_.push_back(o);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        c->MarkDestroyed();
        routines_.StopAll(c);
        destroyQueue_.push_back(c);
    }
}

World::CreationBatch::CreationBatch(World& world) : world_(world) {
    ++world_.batchDepth_;
}

World::CreationBatch::~CreationBatch() {
    if (--world_.batchDepth_ > 0) return;
    std::vector<Component*> pending;
    pending.swap(world_.pendingAwake_);
    std::stable_sort(pending.begin(), pending.end(), OrderLess);
    for (Component* c : pending)
        if (!c->IsDestroyed() && !c->awoken_ && c->owner_->ActiveInHierarchy()) world_.ActivateComponent(c);
}

// ---------------------------------------------------------------- components

void World::RegisterComponent(Component* c) {
    c->serial_ = ++nextSerial_;
    behaviours_.insert(std::upper_bound(behaviours_.begin(), behaviours_.end(), c, OrderLess), c);
    auto [it, inserted] = byType_.try_emplace(c->exactType_);
    it->second.push_back(c);
    if (inserted) {
        exactTypes_.push_back(c->exactType_);
        // Queries already answered learn about the new type from this live instance.
        for (auto& [query, entry] : matches_) {
            (void)query;
            if (entry.isA(c)) entry.yes.push_back(c->exactType_);
        }
    }
}

void World::UnregisterComponent(Component* c) {
    auto it = std::lower_bound(behaviours_.begin(), behaviours_.end(), c, OrderLess);
    if (it != behaviours_.end() && *it == c) behaviours_.erase(it);
    auto& bucket = byType_[c->exactType_];
    if (auto b = std::find(bucket.begin(), bucket.end(), c); b != bucket.end()) bucket.erase(b);
}

void World::RunAwake(Component* c) {
    c->awoken_ = true;
    c->Awake();
}

void World::ActivateComponent(Component* c) {
    if (!c->awoken_) {
        if (batchDepth_ > 0) {
            if (std::find(pendingAwake_.begin(), pendingAwake_.end(), c) == pendingAwake_.end())
                pendingAwake_.push_back(c);
            return;
        }
        RunAwake(c);
        if (c->IsDestroyed()) return;
    }
    if (c->enabled_ && !c->enabledCalled_ && c->owner_->ActiveInHierarchy()) {
        c->enabledCalled_ = true;
        c->OnEnable();
    }
}

void World::DeactivateComponent(Component* c) {
    if (!c->enabledCalled_) return;
    c->enabledCalled_ = false;
    c->OnDisable();
}

const World::TypeMatch& World::MatchingTypes(std::type_index type, bool (*isA)(Component*)) const {
    auto [it, inserted] = matches_.try_emplace(type);
    TypeMatch& m = it->second;
    if (inserted) {
        m.isA = isA;
        for (const auto& t : exactTypes_)
            m.unknown.push_back(t);
    }
    // A type is decided by any live instance of it; types with none yet stay undecided.
    for (auto u = m.unknown.begin(); u != m.unknown.end();) {
        auto b = byType_.find(*u);
        if (b != byType_.end() && !b->second.empty()) {
            if (isA(b->second.front())) m.yes.push_back(*u);
            u = m.unknown.erase(u);
        } else {
            ++u;
        }
    }
    return m;
}

namespace {
bool Findable(const Component* c, bool includeInactive) {
    if (c->IsDestroyed()) return false;
    const SceneObject& o = c->Owner();
    if (!o.GetScene() || o.GetScene()->IsUnloading()) return false;
    return includeInactive || o.ActiveInHierarchy();
}
} // namespace

Component* World::FindFirstOf(std::type_index type, bool (*isA)(Component*), bool includeInactive) const {
    const TypeMatch& m = MatchingTypes(type, isA);
    Component* best = nullptr;
    for (const auto& t : m.yes) {
        auto b = byType_.find(t);
        if (b == byType_.end()) continue;
        for (Component* c : b->second) {
            if (!Findable(c, includeInactive)) continue;
            if (!best || c->serial_ < best->serial_) best = c;
            break;
        }
    }
    return best;
}

std::vector<Component*> World::FindAllOf(std::type_index type, bool (*isA)(Component*),
                                         bool includeInactive) const {
    const TypeMatch& m = MatchingTypes(type, isA);
    std::vector<Component*> out;
    for (const auto& t : m.yes) {
        auto b = byType_.find(t);
        if (b == byType_.end()) continue;
        for (Component* c : b->second)
            if (Findable(c, includeInactive)) out.push_back(c);
    }
    std::sort(out.begin(), out.end(),
              [](const Component* a, const Component* b) { return a->serial_ < b->serial_; });
    return out;
}

// ---------------------------------------------------------------- destruction

void World::DestroyComponentNow(Component* c) {
    if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->OnDisable();
    }
    if (c->awoken_) c->OnDestroy();
}

void World::DestroyNow(SceneObject* object) {
    // Hooks first, over the whole tree, while every object of it is still in place.
    std::vector<SceneObject*> tree{object};
    for (std::size_t i = 0; i < tree.size(); ++i)
        for (auto& child : tree[i]->children_)
            tree.push_back(child.get());
    for (SceneObject* o : tree)
        for (std::size_t i = 0; i < o->components_.size(); ++i)
            DestroyComponentNow(o->components_[i].get());
    for (SceneObject* o : tree)
        for (auto& c : o->components_)
            UnregisterComponent(c.get());
    std::unique_ptr<SceneObject> self = object->DetachFromContainer();
    // `self` goes out of scope here and takes the tree with it.
}

void World::FlushDestroys() {
    // Destroy hooks may queue more; keep going until nothing is left.
    std::unordered_set<Object*> freed;
    while (!destroyQueue_.empty()) {
        std::vector<Object*> batch;
        batch.swap(destroyQueue_);
        for (Object* o : batch) {
            if (freed.count(o)) continue;
            if (auto* so = dynamic_cast<SceneObject*>(o)) {
                std::vector<SceneObject*> tree{so};
                for (std::size_t i = 0; i < tree.size(); ++i)
                    for (auto& child : tree[i]->children_)
                        tree.push_back(child.get());
                for (SceneObject* t : tree) {
                    freed.insert(t);
                    for (auto& c : t->components_)
                        freed.insert(c.get());
                }
                DestroyNow(so);
            } else if (auto* c = static_cast<Component*>(o)) {
                DestroyComponentNow(c);
                UnregisterComponent(c);
                freed.insert(c);
                auto& list = c->owner_->components_;
                auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; });
                if (it != list.end()) list.erase(it);
            }
        }
        // Pointers queued again after being freed must not be touched.
        std::erase_if(destroyQueue_, [&](Object* o) { return freed.count(o) > 0; });
    }
    for (Scene* s : scenesToRemove_) {
        // Anything a destroy hook created in the dying scene goes with it, hooks and all.
        while (!s->roots_.empty())
            DestroyNow(s->roots_.back().get());
        auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& p) { return p.get() == s; });
        if (it != scenes_.end()) scenes_.erase(it);
    }
    scenesToRemove_.clear();
}

// ---------------------------------------------------------------- frame

// The phases below walk the services by index: a hook may add a service (one made on first use),
// which would leave an iterator dangling.
void World::Step(float unscaledDt) {
    clock_.BeginFrame(unscaledDt);
    input_.BeginFrame(clock_.UnscaledTime());
    for (std::size_t i = 0; i < systems_.size(); ++i)
        systems_[i].second->EarlyUpdate();

    std::vector<Component*> list = Snapshot();
    for (Component* c : list) {
        if (c->started_ || !c->IsActiveAndEnabled() || !c->awoken_) continue;
        c->started_ = true;
        c->Start();
    }
    for (Component* c : list)
        if (c->started_ && c->IsActiveAndEnabled()) c->Update();

    routines_.Tick();
    for (std::size_t i = 0; i < systems_.size(); ++i)
        systems_[i].second->AfterRoutines();

    physicsAccumulator_ += clock_.DeltaTime();
    const double fixed = clock_.FixedDeltaTime();
    int steps = 0;
    // The cap drops only a backlog: the frame's own time always gets its steps, or physics would
    // fall behind the game clock on every long frame.
    const int cap = std::max(settings_.maxPhysicsStepsPerFrame,
                             static_cast<int>(std::ceil(clock_.DeltaTime() / fixed - 1e-6)));
    while (physicsAccumulator_ + 1e-9 >= fixed && steps < cap) {
        physicsAccumulator_ -= fixed;
        ++steps;
        clock_.SetInFixedStep(true);
        list = Snapshot();
        for (Component* c : list)
            if (c->started_ && c->IsActiveAndEnabled()) c->FixedUpdate();
        for (std::size_t i = 0; i < systems_.size(); ++i)
            systems_[i].second->PhysicsStep(static_cast<float>(fixed));
        for (std::size_t i = 0; i < systems_.size(); ++i)
            systems_[i].second->AfterPhysicsStep();
        clock_.SetInFixedStep(false);
    }
    if (physicsAccumulator_ + 1e-9 >= fixed) physicsAccumulator_ = 0; // a long stall is dropped

    list = Snapshot();
    for (Component* c : list)
        if (c->started_ && c->IsActiveAndEnabled()) c->LateUpdate();
    for (std::size_t i = 0; i < systems_.size(); ++i)
        systems_[i].second->AfterLateUpdate();

    FlushDestroys();
    for (std::size_t i = 0; i < systems_.size(); ++i)
        systems_[i].second->EndFrame();
    for (std::size_t i = 0; i < systems_.size(); ++i)
        systems_[i].second->Render();
}

void World::StepFrames(int frames, float dt) {
    for (int i = 0; i < frames; ++i)
        Step(dt);
}

void World::Quit() {
    if (quitting_) return;
    quitting_ = true;
    for (Component* c : Snapshot())
        if (!c->IsDestroyed() && c->awoken_) c->OnApplicationQuit();
    onQuit_.Raise();
    for (std::size_t i = 0; i < systems_.size(); ++i)
        systems_[i].second->OnQuit();
}

void World::SetFocus(bool focused) {
    if (focused_ == focused) return;
    focused_ = focused;
    if (!focused) input_.CancelAll();
    for (Component* c : Snapshot())
        if (!c->IsDestroyed() && c->awoken_) c->OnApplicationFocus(focused);
    onFocus_.Raise(focused);
    for (std::size_t i = 0; i < systems_.size(); ++i)
        systems_[i].second->OnFocusChanged(focused);
}

} // namespace Engine

namespace Engine::Time {
double GameTime() {
    return World::Get().GetClock().GameTime();
}
float DeltaTime() {
    return World::Get().GetClock().DeltaTime();
}
double UnscaledTime() {
    return World::Get().GetClock().UnscaledTime();
}
float UnscaledDeltaTime() {
    return World::Get().GetClock().UnscaledDeltaTime();
}
float TimeScale() {
    return World::Get().GetClock().TimeScale();
}
void SetTimeScale(float scale) {
    World::Get().GetClock().SetTimeScale(scale);
}
std::int64_t FrameCount() {
    return World::Get().GetClock().FrameCount();
}
std::int64_t WallSeconds() {
    return World::Get().GetClock().WallSeconds();
}
LocalDateTime LocalNow() {
    return World::Get().GetClock().LocalNow();
}
} // namespace Engine::Time
