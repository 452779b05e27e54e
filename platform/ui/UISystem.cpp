/*
 * Runs the UI once per frame: it puts rect transforms on their layout, hit-tests touches and sends
 * the results to pointer receivers. A hit test walks down from each raycaster that takes touches,
 * collects candidates with a sorting order and a hierarchy key, and sorts them top-most first; an
 * open drop-down list is asked before graphics. A new touch picks its receiver once, and
 * `pointers_` keeps it per finger, so later moves and the release go to that object wherever the
 * finger is. The raycast and path queries work on the current hierarchy and keep nothing between
 * calls.
 */
#include "platform/ui/UISystem.h"

#include "platform/runtime/Scene.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerRaycaster.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <functional>

namespace Engine {

namespace {

struct Hit {
    Graphic* graphic;
    int sortingOrder;
    // From HierarchyKey, and comparable only with keys built from the same scene list.
    std::vector<int> key;
};

struct ListHit {
    Dropdown* dropdown;
    int sortingOrder;
    std::vector<int> key;
};

// Calls `visit` on `o` and its descendants that the raycaster on `o` answers for: active, and
// neither under a nested raycaster (it answers for its own canvas) nor in a switched-off nested canvas.
template <typename Visit> void WalkRaycastable(SceneObject& o, bool isRoot, const Visit& visit) {
    if (!o.ActiveInHierarchy()) return;
    if (!isRoot) {
        // A disabled nested raycaster does not stop the walk, so its graphics then belong to the
        // raycaster above. The root skips both tests, since it holds the very raycaster being
        // answered for.
        if (auto* r = o.GetComponent<PointerRaycaster>(); r && r->Enabled()) return;
        if (auto* c = o.GetComponent<Canvas>(); c && !c->Enabled()) return;
    }
    visit(o);
    // The children are copied out first, so the loop does not run over the live child list while
    // visits are made.
    std::vector<SceneObject*> children;
    for (auto& child : o.Children())
        children.push_back(child.get());
    for (SceneObject* child : children)
        if (!child->IsDestroyed()) WalkRaycastable(*child, false, visit);
}

// The raycasters that take touches: active, on an enabled screen-space canvas.
std::vector<PointerRaycaster*> ScreenRaycasters(World& world) {
    std::vector<PointerRaycaster*> out;
    for (PointerRaycaster* raycaster : world.FindAll<PointerRaycaster>()) {
        if (!raycaster->IsActiveAndEnabled()) continue;
        const Canvas* canvas = raycaster->Owner().GetComponent<Canvas>();
        if (canvas && canvas->Enabled() && canvas->IsScreenSpace()) out.push_back(raycaster);
    }
    return out;
}

// Top-most first: higher sorting order, then later in the hierarchy.
template <typename H> void SortTopFirst(std::vector<H>& hits) {
    // Keys compare element by element, and a key that merely continues another is the larger: {0,
    // 2, 1} comes before its parent {0, 2}, which comes before {0, 1, 5}. Several graphics on one
    // object have equal keys, and the stable sort leaves them in the order they were found.
    std::stable_sort(hits.begin(), hits.end(), [](const H& a, const H& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
        return a.key > b.key;
    });
}

using PointerHook = void (PointerReceiver::*)(const PointerEventData&);

// A touch that hit nothing arrives here with a null target and is dropped. Each receiver is
// checked again just before its call, so one that an earlier hook destroyed or disabled is passed
// over.
void Send(SceneObject* target, PointerHook hook, const PointerEventData& e) {
    if (!Exists(target)) return;
    // A hook may add or destroy components of the object: go over the receivers it has now.
    std::vector<std::pair<Weak<Component>, PointerReceiver*>> receivers;
    for (auto& c : target->Components())
        if (auto* r = dynamic_cast<PointerReceiver*>(c.get())) receivers.emplace_back(c.get(), r);
    // `r` points into the component `w` watches, so it may be used only after `w` has given that
    // component back.
    for (auto& [w, r] : receivers)
        if (Component* c = w.Get(); c && c->IsActiveAndEnabled()) (r->*hook)(e);
}

} // namespace

void UISystem::EarlyUpdate() {
    RefreshLayout();
    HandleTouches();
}

void UISystem::AfterRoutines() {
    RefreshLayout();
    // Sizes are checked in a second pass, so a handler of the size event finds the layout pass
    // already finished. Handlers can destroy other elements, hence the test.
    world_.ForEach<RectTransform>([](RectTransform* rt) {
        if (!rt->IsDestroyed()) rt->CheckDimensions();
    });
}

void UISystem::AfterLateUpdate() {
    AfterRoutines();
}

void UISystem::RefreshLayout() {
    // The world's own list of rect transforms, in creation order: nothing gathered or sorted.
    world_.ForEach<RectTransform>([](RectTransform* rt) { rt->SyncTransform(); });
}

std::vector<Graphic*> UISystem::RaycastAll(Vector2 p) const {
    const std::vector<Scene*> scenes = ScenesInOrder(world_);
    std::vector<Hit> hits;
    for (PointerRaycaster* raycaster : ScreenRaycasters(world_))
        WalkRaycastable(raycaster->Owner(), true, [&](SceneObject& o) {
            for (Graphic* g : o.GetComponents<Graphic>()) {
                // `Enabled()` is enough here, because the walk has already left out inactive
                // objects.
                if (!g->Enabled() || !g->raycastTarget) continue;
                if (!CanvasGroup::BlocksRaycasts(o)) continue;
                if (!g->GetRectTransform().ContainsWorldPoint(p)) continue;
                const Canvas* canvas = g->GetCanvas();
                hits.push_back({g, canvas ? canvas->EffectiveSortingOrder() : 0, HierarchyKey(o, scenes)});
            }
        });
    SortTopFirst(hits);
    std::vector<Graphic*> out;
    for (const Hit& h : hits)
        out.push_back(h.graphic);
    return out;
}

Graphic* UISystem::Raycast(Vector2 p) const {
    const auto all = RaycastAll(p);
    return all.empty() ? nullptr : all.front();
}

Dropdown* UISystem::OpenListAt(Vector2 p) const {
    const std::vector<Scene*> scenes = ScenesInOrder(world_);
    std::vector<ListHit> hits;
    for (PointerRaycaster* raycaster : ScreenRaycasters(world_))
        WalkRaycastable(raycaster->Owner(), true, [&](SceneObject& o) {
            auto* d = o.GetComponent<Dropdown>();
            if (!d || !d->IsExpanded() || !d->IsActiveAndEnabled() || !CanvasGroup::BlocksRaycasts(o)) return;
            // A negative index means the point is on no option of the list.
            if (d->OptionAt(p) < 0) return;
            const Canvas* canvas = o.GetComponentInParent<Canvas>();
            hits.push_back({d, canvas ? canvas->EffectiveSortingOrder() : 0, HierarchyKey(o, scenes)});
        });
    SortTopFirst(hits);
    return hits.empty() ? nullptr : hits.front().dropdown;
}

bool UISystem::IsPointerOverUI(Vector2 p) const {
    return OpenListAt(p) || Raycast(p);
}

SceneObject* UISystem::ReceiverAt(Vector2 p) const {
    // The list wins whatever the sorting order of the graphics at that point.
    if (Dropdown* list = OpenListAt(p)) return &list->Owner();
    Graphic* hit = Raycast(p);
    return hit ? ReceiverOf(*hit) : nullptr;
}

SceneObject* UISystem::ReceiverOf(const Graphic& graphic) {
    for (SceneObject* o = &graphic.Owner(); o; o = o->Parent()) {
        for (auto& c : o->Components())
            if (!c->IsDestroyed() && c->IsActiveAndEnabled() && dynamic_cast<PointerReceiver*>(c.get()))
                return o;
        // Tested after the components, so a receiver on the root canvas object itself still
        // counts. Nested canvases do not end the climb.
        if (auto* canvas = o->GetComponent<Canvas>(); canvas && canvas->IsRootCanvas()) break;
    }
    return &graphic.Owner();
}

void UISystem::HandleTouches() {
    const std::vector<Touch> touches = world_.GetInput().Touches();
    for (const Touch& t : touches) {
        auto it = pointers_.find(t.fingerId);
        switch (t.phase) {
        case TouchPhase::Began: {
            // The finger is still tracked, so its earlier press never got an end: close that press
            // as canceled, without a click, before starting the new one.
            if (it != pointers_.end()) {
                Release(t.fingerId, it->second, it->second.lastPosition, true);
                pointers_.erase(it);
            }
            Pointer p;
            p.pressPosition = p.lastPosition = t.position;
            p.receiver = ReceiverAt(t.position);
            pointers_[t.fingerId] = p;
            PointerEventData e{t.fingerId, t.position, t.position, {}, 0};
            Send(p.receiver.Get(), &PointerReceiver::OnPointerDown, e);
            break;
        }
        case TouchPhase::Moved:
            if (it != pointers_.end()) Move(t.fingerId, it->second, t.position);
            break;
        case TouchPhase::Stationary:
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            if (it == pointers_.end()) break;
            // The last stretch is played as a move first, so a swipe with no Moved in between
            // still counts as a drag. Pressed at (100, 100) and ended at (130, 100), it covers 30
            // pixels against the default threshold of 10, and gets drag events instead of a click.
            if (t.position != it->second.lastPosition) Move(t.fingerId, it->second, t.position);
            Release(t.fingerId, it->second, t.position, t.phase == TouchPhase::Canceled);
            pointers_.erase(it);
            break;
        }
    }
    // A finger the input no longer reports has gone without an end.
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        const bool present = std::any_of(touches.begin(), touches.end(),
                                         [&](const Touch& t) { return t.fingerId == it->first; });
        if (present) {
            ++it;
            continue;
        }
        Release(it->first, it->second, it->second.lastPosition, true);
        it = pointers_.erase(it);
    }
    // Once the UI has had its touches, what they are over is judged once for all that read them later.
    Input& input = world_.GetInput();
    // Judged after the hooks have run, so UI they opened or closed is taken into account.
    for (const Touch& t : touches)
        input.SetOverUI(t.fingerId, IsPointerOverUI(t.position));
}

void UISystem::Move(int finger, Pointer& p, Vector2 position) {
    const Vector2 delta = position - p.lastPosition;
    p.lastPosition = position;
    SceneObject* receiver = p.receiver.Get();
    if (!receiver) return;
    PointerEventData e{finger, position, p.pressPosition, delta, 0};
    // Measured from the press, not from the previous event. With a threshold of 10 and a press at
    // x = 100, a move to 106 sends nothing; a move on to 111 sends OnBeginDrag and OnDrag
    // together, both with a delta of 5. Returning towards the press point does not end the drag.
    if (!p.dragging && glm::length(position - p.pressPosition) >= dragThreshold) {
        p.dragging = true;
        Send(receiver, &PointerReceiver::OnBeginDrag, e);
    }
    if (p.dragging) Send(receiver, &PointerReceiver::OnDrag, e);
}

void UISystem::Release(int finger, Pointer& p, Vector2 position, bool canceled) {
    SceneObject* receiver = p.receiver.Get();
    if (!receiver) return;
    PointerEventData e{finger, position, p.pressPosition, {}, 1};
    Send(receiver, &PointerReceiver::OnPointerUp, e);
    // A drag gets its OnEndDrag even when canceled, and never a click.
    if (p.dragging) {
        Send(receiver, &PointerReceiver::OnEndDrag, e);
        return;
    }
    if (canceled) return;
    // Both sides are looked up afresh, because OnPointerUp may have moved, hidden or destroyed the
    // receiver.
    if (ReceiverAt(position) == p.receiver.Get()) Send(p.receiver.Get(), &PointerReceiver::OnPointerClick, e);
}

std::vector<Scene*> UISystem::ScenesInOrder(World& world) {
    std::vector<Scene*> scenes = world.LoadedScenes();
    scenes.push_back(&world.PersistentScene());
    return scenes;
}

// Built from the leaf up, then reversed. For child 0 of root 2 in the second scene, the list grows
// as {0, 2}, then {0, 2, 1} with the scene index, and ends as {1, 2, 0}. A scene missing from
// `scenes` gets the index one past the last.
std::vector<int> UISystem::HierarchyKey(const SceneObject& object, const std::vector<Scene*>& scenes) {
    std::vector<int> key;
    for (const SceneObject* o = &object; o; o = o->Parent())
        key.push_back(o->GetTransform().GetSiblingIndex());
    const auto s = std::find(scenes.begin(), scenes.end(), object.GetScene());
    key.push_back(static_cast<int>(s - scenes.begin()));
    std::reverse(key.begin(), key.end());
    return key;
}

SceneObject* UISystem::FindByPath(World& world, const std::string& path) {
    if (path.empty()) return nullptr;
    const std::vector<Scene*> scenes = ScenesInOrder(world);
    for (Scene* s : scenes)
        if (SceneObject* o = s->Find(path); Exists(o)) return o;
    // "A/B/C" splits into "A" and "B/C"; without a slash the rest is empty, and the named object
    // itself is the answer.
    const auto slash = path.find('/');
    const std::string first = path.substr(0, slash);
    const std::string rest = slash == std::string::npos ? std::string() : path.substr(slash + 1);
    std::function<SceneObject*(SceneObject&)> search = [&](SceneObject& o) -> SceneObject* {
        if (o.IsDestroyed()) return nullptr;
        if (o.Name() == first) {
            if (rest.empty()) return &o;
            // A match on the first name that lacks the rest does not end the search: it goes on
            // through its children and then the remaining objects, depth first.
            if (SceneObject* found = o.FindChild(rest)) return found;
        }
        for (auto& child : o.Children())
            if (SceneObject* found = search(*child)) return found;
        return nullptr;
    };
    for (Scene* s : scenes)
        for (SceneObject* root : s->GetRootObjects())
            if (SceneObject* found = search(*root)) return found;
    return nullptr;
}

bool UISystem::ScreenCentreOf(World& world, const std::string& path, Vector2& centre) {
    SceneObject* o = FindByPath(world, path);
    if (!o || !o->ActiveInHierarchy()) return false;
    const auto* rt = o->GetComponent<RectTransform>();
    if (!rt) return false;
    // The middle of the element's bounds on screen, which need not be its pivot. `centre` is left
    // untouched when the result is false.
    centre = rt->WorldRect().center();
    return true;
}

} // namespace Engine
