/*
 * Turns each frame's touch list into press, drag and release calls on 3D objects. EarlyUpdate
 * walks the touches and keeps an entry in contacts_ for each finger that holds an object: Press
 * adds it after a ray hit, Drag moves its last position on, and Release works on a copy once the
 * entry is erased. All three pass a PointerContact to Send, which calls the object's receivers. A
 * finger with no entry is ignored until it begins again.
 */
#include "platform/pointer/PointerContacts.h"

#include "platform/camera/Camera.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/pointer/PointerContactReceiver.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace Engine {

namespace {

using Hook = void (PointerContactReceiver::*)(const PointerContact&);

// Pairs each receiver with a weak reference to its component, because the raw receiver pointer is
// only good while that component lives.
std::vector<std::pair<Weak<Component>, PointerContactReceiver*>> ReceiversOn(SceneObject& o) {
    std::vector<std::pair<Weak<Component>, PointerContactReceiver*>> found;
    for (auto& c : o.Components())
        if (auto* r = dynamic_cast<PointerContactReceiver*>(c.get());
            r && !c->IsDestroyed() && c->IsActiveAndEnabled())
            found.emplace_back(c.get(), r);
    return found;
}

// A handler may destroy or disable the others: each is asked only while it is still there.
void Send(SceneObject* o, Hook hook, const PointerContact& contact) {
    if (!Exists(o)) return;
    // The list is built before the first call, so a receiver that a handler adds does not get this
    // event.
    for (auto& [component, receiver] : ReceiversOn(*o)) {
        Component* c = component.Get();
        if (c && c->IsActiveAndEnabled()) (receiver->*hook)(contact);
    }
}

// The search starts at the hit object itself. An object whose receivers are all disabled is passed
// over, and the press goes to the next one above.
SceneObject* ReceiverAbove(SceneObject& hit) {
    for (SceneObject* o = &hit; o; o = o->Parent())
        if (!ReceiversOn(*o).empty()) return o;
    return nullptr;
}

} // namespace

PointerContacts& PointerContacts::Of(World& world) {
    if (auto* p = world.GetSystem<PointerContacts>()) return *p;
    return world.AddSystem<PointerContacts>(world);
}

SceneObject* PointerContacts::Pressed(int pointerId) const {
    const auto it = contacts_.find(pointerId);
    return it == contacts_.end() ? nullptr : it->second.object.Get();
}

void PointerContacts::EarlyUpdate() {
    const std::vector<Touch> touches = world_.GetInput().Touches();
    for (const Touch& t : touches) {
        auto it = contacts_.find(t.fingerId);
        switch (t.phase) {
        case TouchPhase::Began:
            if (it != contacts_.end()) {
                Contact old = it->second;
                // The same finger begins again without having ended. The old hold is closed first,
                // from a copy since erasing destroys the entry, and its release carries no
                // movement.
                contacts_.erase(it);
                Release(t.fingerId, old, old.lastPosition);
            }
            if (!t.landedOverUI) Press(t.fingerId, t.position); // the UI on top took it
            break;
        case TouchPhase::Moved:
            if (it != contacts_.end() && t.position != it->second.lastPosition)
                Drag(t.fingerId, it->second, t.position);
            break;
        case TouchPhase::Stationary:
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled: {
            if (it == contacts_.end()) break;
            // The last movement goes out as a drag, so the release has a zero delta: last at (10,
            // 10) and ending at (14, 10) gives a drag of (4, 0), then a release of (0, 0).
            if (t.position != it->second.lastPosition) Drag(t.fingerId, it->second, t.position);
            Contact c = it->second;
            contacts_.erase(t.fingerId);
            Release(t.fingerId, c, t.position);
            break;
        }
        }
    }
    // A finger the input no longer reports has gone without an end.
    for (auto it = contacts_.begin(); it != contacts_.end();) {
        const int finger = it->first;
        const bool present =
            std::any_of(touches.begin(), touches.end(), [&](const Touch& t) { return t.fingerId == finger; });
        if (present) {
            ++it;
            continue;
        }
        Contact c = it->second;
        // Erasing returns the next entry, which keeps the loop valid, and Pressed no longer finds
        // the finger when the release handlers run.
        it = contacts_.erase(it);
        Release(finger, c, c.lastPosition);
    }
}

void PointerContacts::Press(int finger, Vector2 position) {
    RaycastHit hit;
    if (!PhysicsWorld::Of(world_).RaycastFromMainCamera(position, hit, maxDistance, layerMask,
                                                        QueryTriggers::Ignore))
        return;
    SceneObject* pressed = ReceiverAbove(hit.collider->Owner());
    if (!pressed) return;
    Contact c;
    c.object.Reset(pressed);
    c.pressPosition = c.lastPosition = position;
    c.pressPoint = hit.point;
    // Stored before the handlers run, so Pressed already names this object inside OnPointerPress.
    contacts_[finger] = c;
    Send(pressed, &PointerContactReceiver::OnPointerPress, {finger, position, position, {}, hit.point});
}

void PointerContacts::Drag(int finger, Contact& c, Vector2 position) {
    // Taken before lastPosition is overwritten, or it would be zero.
    const Vector2 delta = position - c.lastPosition;
    c.lastPosition = position;
    const PointerContact contact{finger, position, c.pressPosition, delta, c.pressPoint};
    Send(c.object.Get(), &PointerContactReceiver::OnPointerDrag, contact);
}

void PointerContacts::Release(int finger, Contact& c, Vector2 position) {
    const PointerContact contact{finger, position, c.pressPosition, position - c.lastPosition, c.pressPoint};
    Send(c.object.Get(), &PointerContactReceiver::OnPointerRelease, contact);
}

bool PointerContacts::ScreenPointOf(World& world, const std::string& path, Vector2& point) {
    SceneObject* o = UISystem::FindByPath(world, path);
    if (!Exists(o) || !o->ActiveInHierarchy()) return false;
    if (o->GetComponent<RectTransform>()) return UISystem::ScreenCentreOf(world, path, point);
    const Camera* camera = Camera::Main();
    if (!camera) return false;
    const Vector3 screen = camera->WorldToScreenPoint(o->GetTransform().Position());
    // Written as a negation so that a NaN depth is refused too.
    if (!(screen.z > 0)) return false;
    point = Vector2(screen.x, screen.y);
    return true;
}

} // namespace Engine
