#include "platform/runtime/World.h"

#include "platform/base/Log.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace Engine {

namespace {
World* g_current = nullptr;
// Live worlds, so that one gone is never made current again as another's predecessor.
std::vector<World*> g_live;

// The current world and its shared state change together.
void MakeCurrent(World* world) {
    g_current = world;
    SharedState::SetCurrent(world ? &world->Shared() : nullptr);
}

// Lower execution order goes first, and the serial breaks ties: order -5 with serial 9 comes
// before order 0 with serial 2. Serials are unique, so two different components never compare
// equal.
bool OrderLess(const Component* a, const Component* b) {
    if (a->GetExecutionOrder() != b->GetExecutionOrder())
        return a->GetExecutionOrder() < b->GetExecutionOrder();
    return a->CreationSerial() < b->CreationSerial();
}
} // namespace

World::World(WorldSettings settings)
    : settings_(std::move(settings)), routines_(clock_), resources_(settings_.assetsDir) {
    previous_ = g_current;
    registry_ = &AddSystem<WorldRegistry>();
    g_live.push_back(this);
    MakeCurrent(this);
    scenes_.push_back(std::make_unique<Scene>(*this, "DontDestroyOnLoad", "", -1, ++nextSceneHandle_));
    persistent_ = scenes_.front().get();
    screen_.SetSize(screen_.width, screen_.height);
}

World::~World() {
    // Destroy hooks run with this world current; afterwards the one that was current comes back
    // (the one current before this world was made, when this one was).
    World* after = g_current == this ? previous_ : g_current;
    std::erase(g_live, this);
    for (World* other : g_live)
        if (other->previous_ == this) other->previous_ = previous_;
    MakeCurrent(this);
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
    MakeCurrent(after);
}

World* World::Current() {
    return g_current;
}

World::CurrentScope::CurrentScope(World& world) : previous_(g_current) {
    MakeCurrent(&world);
}

World::CurrentScope::~CurrentScope() {
    MakeCurrent(previous_);
}

World& World::Get() {
    // Callers that can run without a world use Current() and test for null.
    assert(g_current && "no world exists");
    return *g_current;
}

// ---------------------------------------------------------------- scenes

Scene& World::CreateScene(const std::string& name, const std::string& path, int buildIndex) {
    scenes_.push_back(std::make_unique<Scene>(*this, name, path, buildIndex, ++nextSceneHandle_));
    Scene& s = *scenes_.back();
    // The first scene becomes active by itself; later ones need SetActiveScene, unless unloading
    // has left no active scene.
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
    // Oldest match wins. The path is compared only when the scene has one, so an empty query does
    // not match each scene made without a path.
    for (Scene* s : LoadedScenes())
        if (s->Name() == nameOrPath || (!s->Path().empty() && s->Path() == nameOrPath)) return s;
    return nullptr;
}

Scene* World::SceneByHandle(std::uint64_t handle) const {
    // Unlike LoadedScenes, this search includes the persistent scene.
    for (auto& s : scenes_)
        if (s->Handle() == handle && s->IsLoaded()) return s.get();
    return nullptr;
}

void World::UnloadScene(Scene& scene) {
    // A second call must not queue the scene again, since FlushDestroys erases one scene per
    // entry.
    if (&scene == persistent_ || scene.unloading_) return;
    scene.unloading_ = true;
    for (SceneObject* root : scene.GetRootObjects())
        Destroy(root);
    scenesToRemove_.push_back(&scene);
    if (activeScene_ == &scene) {
        // Stays null when no loaded scene remains; CreateObject and Instantiate then fall back to
        // the persistent scene.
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
    // A parent decides the scene, and the `scene` argument is then ignored. Without a parent the
    // order of choice is the given scene, the active one, the persistent one.
    if (parent) {
        raw->parent_ = parent;
        raw->JoinContainer(parent->children_, std::move(obj));
        raw->SetSceneRecursive(parent->scene_);
    } else {
        Scene* target = scene ? scene : (activeScene_ ? activeScene_ : persistent_);
        raw->JoinContainer(target->roots_, std::move(obj));
        raw->SetSceneRecursive(target);
    }
    raw->RefreshActiveInHierarchy();
    return raw;
}

SceneObject* World::Instantiate(const ObjectTemplate& source, SceneObject* parent) {
    // Holds back Awake for components added during Build, so their hooks run once the whole tree
    // is in place.
    CreationBatch batch(*this);
    Scene& scene = parent ? *parent->GetScene() : (activeScene_ ? *activeScene_ : *persistent_);
    return source.Build(scene, parent);
}

SceneObject* World::Instantiate(const ObjectTemplate& source, Vector3 position, Quaternion rotation,
                                SceneObject* parent) {
    CreationBatch batch(*this);
    Scene& scene = parent ? *parent->GetScene() : (activeScene_ ? *activeScene_ : *persistent_);
    SceneObject* root = source.Build(scene, parent);
    // The batch is still open here, so Awake finds the object already at its final place. Position
    // and rotation are world values, even under a parent.
    if (root) root->GetTransform().SetPositionAndRotation(position, rotation);
    return root;
}

void World::KeepAcrossLoads(SceneObject* object) {
    if (!Exists(object)) return;
    // Only a root can change scene on its own, so keeping a child keeps the whole tree it belongs
    // to.
    SceneObject* root = object;
    while (root->parent_)
        root = root->parent_;
    root->keepAcrossLoads_ = true;
    if (root->scene_ == persistent_) return;
    // `self` owns the tree between the two containers; dropping it here would free the tree.
    std::unique_ptr<SceneObject> self = root->DetachFromContainer();
    root->JoinContainer(persistent_->roots_, std::move(self));
    root->SetSceneRecursive(persistent_);
}

// Marks the whole tree at once, but runs no hooks. enabledCalled_ is left as it is, so
// DestroyComponentNow can still tell which components are owed an OnDisable.
void World::MarkDestroyed(SceneObject* object) {
    object->MarkDestroyed();
    object->activeInHierarchy_ = false;
    for (auto& c : object->components_) {
        if (!c->IsDestroyed()) c->MarkDestroyed();
        routines_.StopAll(c.get());
    }
    for (auto& child : object->children_)
        MarkDestroyed(child.get());
}

void World::Destroy(Object* object) {
    // Marking reaches the children, so destroying a child after its parent queues nothing. Child
    // first and then parent queues both, child ahead, and FlushDestroys relies on that order.
    if (!object || object->IsDestroyed()) return;
    if (auto* o = dynamic_cast<SceneObject*>(object)) {
        MarkDestroyed(o);
        destroyQueue_.push_back({o, true});
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        c->MarkDestroyed();
        routines_.StopAll(c);
        destroyQueue_.push_back({c, false});
    }
}

World::CreationBatch::CreationBatch(World& world) : world_(world) {
    ++world_.batchDepth_;
}

World::CreationBatch::~CreationBatch() {
    // Batches nest: an Instantiate inside an open batch goes from depth 2 to 1 and returns here,
    // and the outer one goes from 1 to 0 and runs the hooks.
    if (--world_.batchDepth_ > 0) return;
    std::vector<Component*> pending;
    // Swapped out first, so an Awake that opens a batch of its own fills a fresh list instead of
    // the one being walked.
    pending.swap(world_.pendingAwake_);
    std::stable_sort(pending.begin(), pending.end(), OrderLess);
    // Queued pointers stay valid: nothing is freed before the end of the frame.
    for (Component* c : pending)
        c->awakeQueued_ = false;
    // Checked again for each one, because an earlier Awake may have destroyed it, woken it or
    // switched its object off. One skipped as inactive can be queued again, as its flag is already
    // cleared.
    for (Component* c : pending)
        if (!c->IsDestroyed() && !c->awoken_ && c->owner_->ActiveInHierarchy()) world_.ActivateComponent(c);
}

// ---------------------------------------------------------------- components

void World::RegisterComponent(Component* c) {
    // Set before the lists are touched, as they are ordered by it. Serials start at 1 and are not
    // reused, so "serial <= lastSerial" means "existed at that moment".
    c->serial_ = ++nextSerial_;
    c->registered_ = true;
    all_.Add(c);
    if (c->hooks_ & Hooks::Update) updates_.Add(c);
    if (c->hooks_ & Hooks::FixedUpdate) fixedUpdates_.Add(c);
    if (c->hooks_ & Hooks::LateUpdate) lateUpdates_.Add(c);
    auto [it, inserted] = byType_.try_emplace(c->exactType_);
    // Remembers the index in the bucket, so UnregisterComponent can clear the entry without a
    // search.
    c->slots_[Component::TypeSlot] = static_cast<std::uint32_t>(it->second.items.size());
    it->second.items.push_back(c);
    if (inserted) {
        exactTypes_.push_back(c->exactType_);
        // Queries already answered learn about the new type from this live instance.
        for (auto& [query, entry] : matches_) {
            (void)query;
            // Without this, a query for a base type cached before the first component of a derived
            // type appeared would keep missing that type.
            if (entry.isA(c)) entry.yes.push_back(c->exactType_);
        }
    }
}

void World::UnregisterComponent(Component* c) {
    // Makes a repeated call harmless.
    if (!c->registered_) return;
    c->registered_ = false;
    all_.Remove(c);
    updates_.Remove(c);
    fixedUpdates_.Remove(c);
    lateUpdates_.Remove(c);
    Bucket& bucket = byType_[c->exactType_];
    const std::uint32_t slot = c->slots_[Component::TypeSlot];
    if (slot < bucket.items.size() && bucket.items[slot] == c) {
        // Nulled rather than erased: the other components' stored slots stay right, and a walk by
        // index is not shifted.
        bucket.items[slot] = nullptr;
        ++bucket.holes;
    }
    if (c->startQueued_) {
        const std::uint32_t s = c->slots_[Component::StartSlot];
        if (s < pendingStart_.size() && pendingStart_[s] == c) pendingStart_[s] = nullptr;
        c->startQueued_ = false;
    }
}

void World::RunAwake(Component* c) {
    // Set before the hooks, so activation from inside Awake cannot run it twice. It also means
    // that a component turned away by BeforeAwake still gets OnDestroy.
    c->awoken_ = true;
    // A base's duty (a singleton's registration) may turn the component away before its Awake.
    if (c->BeforeAwake() && !c->IsDestroyed()) c->Awake();
}

// Awake does not need the component to be enabled, while OnEnable needs it enabled on an active
// object. Calling this again is harmless, since each stage has its own flag.
void World::ActivateComponent(Component* c) {
    if (!c->awoken_) {
        if (batchDepth_ > 0) {
            if (!c->awakeQueued_) {
                c->awakeQueued_ = true;
                pendingAwake_.push_back(c);
            }
            return;
        }
        RunAwake(c);
        if (c->IsDestroyed()) return;
    }
    // Tested after Awake, which may have disabled the component or switched its object off.
    if (c->enabled_ && !c->enabledCalled_ && c->owner_->ActiveInHierarchy()) {
        // Set before OnEnable, so a component that disables itself in there gets its OnDisable
        // from DeactivateComponent.
        c->enabledCalled_ = true;
        c->BeforeEnable();
        c->OnEnable();
        QueueStart(c);
    }
}

void World::DeactivateComponent(Component* c) {
    // OnDisable is delivered only to match an earlier OnEnable.
    if (!c->enabledCalled_) return;
    c->enabledCalled_ = false;
    c->BeforeDisable();
    c->OnDisable();
}

void World::QueueStart(Component* c) {
    // A component disabled and enabled again before its Start is still waiting in the queue, so it
    // is not added twice.
    if (c->started_ || c->startQueued_ || !c->registered_) return;
    c->startQueued_ = true;
    c->slots_[Component::StartSlot] = static_cast<std::uint32_t>(pendingStart_.size());
    pendingStart_.push_back(c);
}

void World::RunStarts() {
    // Everything registered before this point, by execution order then creation order, that is
    // active, enabled and not started yet, starts now; a component made ready by an earlier one's
    // Start still starts in this pass when it comes later in that order.
    const std::uint64_t lastSerial = nextSerial_;
    std::vector<Component*> ready;
    // Leaves pendingStart_ empty, so whatever it holds during the pass was queued by the Starts
    // themselves.
    ready.swap(pendingStart_);
    std::erase(ready, nullptr);
    for (Component* c : ready)
        c->startQueued_ = false;
    std::sort(ready.begin(), ready.end(), OrderLess);
    // Those made ready during the pass wait in a heap beside the sorted list; the pass takes the
    // first of either.
    std::vector<Component*> joined;
    // The standard heap functions keep the largest element in front; reversing the comparison puts
    // the earliest component there.
    auto later = [](const Component* a, const Component* b) { return OrderLess(b, a); };
    std::size_t next = 0, scanned = 0; // scanned: entries of pendingStart_ looked at already
    while (next < ready.size() || !joined.empty()) {
        Component* c = nullptr;
        // Say ready holds A (order 0) and C (order 10), and A's Start enables B (order 5): B joins
        // the heap and runs before C. If C's Start then enables D (order 5), D is behind C and
        // waits for the next frame.
        if (!joined.empty() && (next == ready.size() || OrderLess(joined.front(), ready[next]))) {
            std::pop_heap(joined.begin(), joined.end(), later);
            c = joined.back();
            joined.pop_back();
        } else {
            c = ready[next++];
        }
        // One skipped for being inactive simply drops out; its next OnEnable queues it again. The
        // started_ test also catches a component that was re-enabled during the pass and so
        // appears twice.
        if (c->started_ || !c->awoken_ || !c->IsActiveAndEnabled()) continue;
        c->started_ = true;
        c->Start();
        // Components this Start made ready: those still ahead of it in the order join this pass
        // (the pass only moves on, so each queued entry needs looking at once).
        for (; scanned < pendingStart_.size(); ++scanned) {
            Component* q = pendingStart_[scanned];
            // Entries passed over stay in pendingStart_ for the next frame.
            if (!q || q->serial_ > lastSerial || OrderLess(q, c)) continue;
            pendingStart_[scanned] = nullptr;
            q->startQueued_ = false;
            joined.push_back(q);
            std::push_heap(joined.begin(), joined.end(), later);
        }
    }
    std::erase(pendingStart_, nullptr);
    // Closing the holes moved entries, and UnregisterComponent finds them by this slot.
    for (std::size_t i = 0; i < pendingStart_.size(); ++i)
        pendingStart_[i]->slots_[Component::StartSlot] = static_cast<std::uint32_t>(i);
}

const World::TypeMatch& World::MatchingTypes(std::type_index type, bool (*isA)(Component*)) const {
    // The answer is cached under `type` alone, so `isA` must test for that same type.
    auto [it, inserted] = matches_.try_emplace(type);
    TypeMatch& m = it->second;
    if (inserted) {
        m.isA = isA;
        for (const auto& t : exactTypes_)
            m.unknown.push_back(t);
    }
    // A type is decided by any live instance of it; types with none yet stay undecided.
    for (auto u = m.unknown.begin(); u != m.unknown.end();) {
        Component* live = nullptr;
        if (auto b = byType_.find(*u); b != byType_.end())
            for (Component* c : b->second.items)
                if ((live = c)) break;
        if (live) {
            if (isA(live)) m.yes.push_back(*u);
            u = m.unknown.erase(u);
        } else {
            ++u;
        }
    }
    return m;
}

// Objects in a scene being unloaded are hidden even when inactive ones are asked for.
bool World::Findable(const Component* c, bool includeInactive) {
    if (c->IsDestroyed()) return false;
    const SceneObject& o = c->Owner();
    if (!o.GetScene() || o.GetScene()->IsUnloading()) return false;
    return includeInactive || o.ActiveInHierarchy();
}

Component* World::FindFirstOf(std::type_index type, bool (*isA)(Component*), bool includeInactive) const {
    const TypeMatch& m = MatchingTypes(type, isA);
    Component* best = nullptr;
    for (const auto& t : m.yes) {
        auto b = byType_.find(t);
        if (b == byType_.end()) continue;
        for (Component* c : b->second.items) {
            // Each bucket is in creation order, so its first findable entry is its oldest and the
            // rest can be skipped. With findable serials {4, 9} in one type and {2, 7} in another,
            // only 4 and 2 are compared, and 2 wins.
            if (!c || !Findable(c, includeInactive)) continue;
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
        for (Component* c : b->second.items)
            if (c && Findable(c, includeInactive)) out.push_back(c);
    }
    // A single bucket is already in creation order; results from several must be merged by serial.
    if (m.yes.size() > 1)
        std::sort(out.begin(), out.end(),
                  [](const Component* a, const Component* b) { return a->serial_ < b->serial_; });
    return out;
}

// ---------------------------------------------------------------- destruction

void World::DestroyComponentNow(Component* c) {
    if (c->destroyHooksRun_) return;
    c->destroyHooksRun_ = true;
    if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->BeforeDisable();
        c->OnDisable();
    }
    if (c->awoken_) {
        c->OnDestroy();
        c->AfterDestroy();
    }
    // After its last hook: nothing it listened to calls into it again.
    c->DropSubscriptions();
}

void World::RunDestroyHooks(SceneObject* object) {
    if (object->children_.empty()) { // most objects: no tree to gather
        object->destroyHooksRun_ = true;
        // Walked by index because a hook may add a component and make the vector reallocate.
        for (std::size_t i = 0; i < object->components_.size(); ++i)
            DestroyComponentNow(object->components_[i].get());
        return;
    }
    // Hooks first, over the whole tree, while every object of it is still in place.
    std::vector<SceneObject*> tree{object};
    // The vector grows while it is walked, which lists parents before their children. Subtrees
    // whose hooks already ran are left out.
    for (std::size_t i = 0; i < tree.size(); ++i)
        for (auto& child : tree[i]->children_)
            if (!child->destroyHooksRun_) tree.push_back(child.get());
    for (SceneObject* o : tree) {
        o->destroyHooksRun_ = true;
        for (std::size_t i = 0; i < o->components_.size(); ++i)
            DestroyComponentNow(o->components_[i].get());
    }
}

void World::Free(Component* c) {
    // Must come before the erase below, which ends the component's life while the lists would
    // still point to it.
    UnregisterComponent(c);
    auto& list = c->owner_->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; });
    if (it != list.end()) list.erase(it); // the unique_ptr takes the component with it
}

// Only takes the tree's components out of the world's lists; the memory goes when FlushDestroys
// clears `freed`.
void World::Free(SceneObject* object) {
    if (object->children_.empty()) {
        for (auto& c : object->components_)
            UnregisterComponent(c.get());
        return;
    }
    std::vector<SceneObject*> tree{object};
    // A child destroyed on its own has already been moved out and may have left a null slot.
    for (std::size_t i = 0; i < tree.size(); ++i)
        for (auto& child : tree[i]->children_)
            if (child) tree.push_back(child.get());
    for (SceneObject* o : tree)
        for (auto& c : o->components_)
            UnregisterComponent(c.get());
}

void World::FlushDestroys() {
    // 1. Every hook first: OnDisable and OnDestroy of everything queued, and of whatever those
    //    hooks queue in turn, and of objects they made in scenes being removed. Nothing is unlinked
    //    or freed yet, so a hook never meets a freed object.
    std::vector<Doomed> doomed;
    for (;;) {
        while (!destroyQueue_.empty()) {
            std::vector<Doomed> batch;
            // Hooks that call Destroy push to the emptied queue, and the surrounding loop picks
            // those up as the next batch.
            batch.swap(destroyQueue_);
            for (const Doomed& d : batch) {
                if (d.isSceneObject) {
                    auto* o = static_cast<SceneObject*>(d.object);
                    // Its hooks already ran as part of an ancestor's tree. It is not added to
                    // `doomed`, because it is freed together with that ancestor.
                    if (o->destroyHooksRun_) continue;
                    RunDestroyHooks(o);
                } else {
                    DestroyComponentNow(static_cast<Component*>(d.object));
                }
                doomed.push_back(d);
            }
        }
        // Objects that hooks created in a scene being removed are destroyed as well, which can run
        // more hooks, so the loop repeats until a pass finds none.
        bool more = false;
        for (Scene* s : scenesToRemove_)
            for (auto& root : s->roots_)
                if (!root->IsDestroyed()) {
                    Destroy(root.get());
                    more = true;
                }
        if (!more) break;
    }
    if (doomed.empty() && scenesToRemove_.empty()) return;

    // 2. Unlink: out of the world's lists and out of their containers, leaving holes that are
    //    closed below in one pass per container. A component queued on its own goes before the
    //    object that holds it (it was queued first).
    std::vector<std::unique_ptr<SceneObject>> freed;
    // Containers left with holes. They may belong to objects that are themselves in `freed`, which
    // is why the closing below happens before `freed` is cleared.
    std::vector<std::vector<std::unique_ptr<SceneObject>>*> opened;
    for (const Doomed& d : doomed) {
        if (!d.isSceneObject) {
            Free(static_cast<Component*>(d.object));
            continue;
        }
        auto* o = static_cast<SceneObject*>(d.object);
        Free(o);
        auto& list = o->Container();
        assert(o->siblingSlot_ < list.size() && list[o->siblingSlot_].get() == o);
        // A container with a single slot is emptied directly further down and needs no closing.
        // Comparing with the last entry skips most repeats when siblings go together.
        if (list.size() > 1 && (opened.empty() || opened.back() != &list)) opened.push_back(&list);
        freed.push_back(std::move(list[o->siblingSlot_]));
        if (list.size() == 1) list.clear();
    }
    // Sorting brings the remaining duplicates together, so each container is closed once.
    std::sort(opened.begin(), opened.end());
    opened.erase(std::unique(opened.begin(), opened.end()), opened.end());
    for (auto* list : opened) {
        // Only what comes after the first hole moves.
        auto first = std::find(list->begin(), list->end(), nullptr);
        const auto from = static_cast<std::size_t>(first - list->begin());
        // For example, [A, null, C, null, E] has from = 1 and becomes [A, C, E], after which C
        // gets slot 1 and E slot 2.
        list->erase(std::remove(first, list->end(), nullptr), list->end());
        for (std::size_t i = from; i < list->size(); ++i)
            (*list)[i]->siblingSlot_ = static_cast<std::uint32_t>(i);
    }
    all_.Compact();
    updates_.Compact();
    fixedUpdates_.Compact();
    lateUpdates_.Compact();
    for (auto& [type, bucket] : byType_) {
        (void)type;
        // Small numbers of holes may stay, so each reader of a bucket has to test for null.
        if (!ComponentList::WorthClosing(bucket.holes, bucket.items.size())) continue;
        ComponentList::CloseHoles(bucket.items, Component::TypeSlot);
        bucket.holes = 0;
    }

    // 3. Free, trees and all; then the scenes that were unloading.
    freed.clear();
    for (Scene* s : scenesToRemove_) {
        assert(s->roots_.empty());
        auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& p) { return p.get() == s; });
        if (it != scenes_.end()) scenes_.erase(it);
    }
    scenesToRemove_.clear();
}

// ---------------------------------------------------------------- frame

// The phases below walk the services by index: a hook may add a service (one made on first use),
// which would leave an iterator dangling.
void World::Step(float unscaledDt) {
    CurrentScope current(*this);
    clock_.BeginFrame(unscaledDt);
    input_.BeginFrame(clock_.UnscaledTime());
    for (std::size_t i = 0; i < systems_.size(); ++i)
        systems_[i].second->EarlyUpdate();

    RunStarts();
    updates_.ForEach([](Component* c) {
        if (c->RunsEveryFrame()) c->Update();
    });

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
        fixedUpdates_.ForEach([](Component* c) {
            if (c->RunsEveryFrame()) c->FixedUpdate();
        });
        for (std::size_t i = 0; i < systems_.size(); ++i)
            systems_[i].second->PhysicsStep(static_cast<float>(fixed));
        for (std::size_t i = 0; i < systems_.size(); ++i)
            systems_[i].second->AfterPhysicsStep();
        clock_.SetInFixedStep(false);
    }
    if (physicsAccumulator_ + 1e-9 >= fixed) physicsAccumulator_ = 0; // a long stall is dropped

    lateUpdates_.ForEach([](Component* c) {
        if (c->RunsEveryFrame()) c->LateUpdate();
    });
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
    // Set first, so a hook that calls Quit again returns at once and IsQuitting() is already true
    // for the hooks.
    quitting_ = true;
    // Components made by these hooks are not told.
    const std::uint64_t lastSerial = nextSerial_;
    // Components hear first, then subscribers of the event, then the services.
    all_.ForEach([&](Component* c) {
        if (c->serial_ <= lastSerial && !c->IsDestroyed() && c->awoken_) c->OnApplicationQuit();
    });
    onQuit_.Raise();
    for (std::size_t i = 0; i < systems_.size(); ++i)
        systems_[i].second->OnQuit();
}

void World::SetFocus(bool focused) {
    if (focused_ == focused) return;
    // Updated before anyone is told, so HasFocus() agrees with the value the hooks receive.
    focused_ = focused;
    // Input is cancelled before the hooks run, so they see the state after the cancel.
    if (!focused) input_.CancelAll();
    const std::uint64_t lastSerial = nextSerial_;
    all_.ForEach([&](Component* c) {
        if (c->serial_ <= lastSerial && !c->IsDestroyed() && c->awoken_) c->OnApplicationFocus(focused);
    });
    onFocus_.Raise(focused);
    for (std::size_t i = 0; i < systems_.size(); ++i)
        systems_[i].second->OnFocusChanged(focused);
}

} // namespace Engine

namespace Engine::Time {
// Like the functions below, this needs a current world and looks it up at each call, so the answer
// comes from the newest world while several are nested.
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
// Changes the scale for the whole world, as all its users share one clock.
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
