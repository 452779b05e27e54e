#pragma once
// The UI service of a world: it keeps the transforms of UI elements on their layout, tells rect
// transforms when their size has changed, and turns touches into pointer events.
//
// Each frame:
//   EarlyUpdate      layout; then every touch of this frame goes to the top-most graphic under it
//                    (canvases by sorting order, then hierarchy order: later siblings and children
//                    are on top), among the raycast targets of canvases with a PointerRaycaster whose
//                    canvas groups block raycasts; the open list of a drop-down is over them all. The
//                    receiver (see PointerReceiver) gets:
//                      Began    OnPointerDown
//                      Moved    OnBeginDrag once the finger has moved `dragThreshold` pixels, then OnDrag
//                      Ended    OnPointerUp; OnEndDrag after a drag, else OnPointerClick when the
//                               finger lifts over the same receiver
//                      Canceled OnPointerUp (and OnEndDrag after a drag), no click
//                    and then each touch is marked over the UI or not (Touch::overUI, landedOverUI),
//                    for everything that reads the touches after the UI
//   AfterRoutines    layout and size notifications (after routines and tweens moved things)
//   AfterLateUpdate  layout and size notifications (after safe areas refitted)
//
// Add one to a world that has UI: world.AddSystem<UISystem>(world).
#include "platform/base/Math.h"
#include "platform/base/Object.h"
#include "platform/runtime/World.h"

#include <map>
#include <string>
#include <vector>

namespace Engine {

class Dropdown;
class Graphic;
class RectTransform;
class Scene;
class SceneObject;

class UISystem : public WorldSystem {
public:
    explicit UISystem(World& world) : world_(world) {}

    // Pixels a finger moves before a press becomes a drag.
    float dragThreshold = 10;

    void EarlyUpdate() override;
    void AfterRoutines() override;
    void AfterLateUpdate() override;

    // Places every active UI element's transform on its layout.
    void RefreshLayout();

    // Graphics under a screen point that the pointer can hit, top-most first.
    std::vector<Graphic*> RaycastAll(Vector2 screenPosition) const;
    Graphic* Raycast(Vector2 screenPosition) const;
    // The drop-down whose open list is under a screen point, the top-most of them, or nullptr.
    Dropdown* OpenListAt(Vector2 screenPosition) const;
    bool IsPointerOverUI(Vector2 screenPosition) const;
    // The object whose components get the pointer events of a hit on `graphic`.
    static SceneObject* ReceiverOf(const Graphic& graphic);

    // The object at a path of names, "MainMenu/Body/Play": from a root object of a loaded scene (or
    // of the objects kept across loads), or else from the first object, in hierarchy order, named
    // like the path's first part.
    static SceneObject* FindByPath(World& world, const std::string& path);
    // The screen centre of the active UI element at `path`; false when there is none.
    static bool ScreenCentreOf(World& world, const std::string& path, Vector2& centre);

    // The loaded scenes, oldest first, then the one of the objects kept across loads: the order in
    // which UI is drawn and hit. An object's place in it: its scene, then sibling indices from the
    // root down (larger is drawn later, on top).
    static std::vector<Scene*> ScenesInOrder(World& world);
    static std::vector<int> HierarchyKey(const SceneObject& object, const std::vector<Scene*>& scenes);

private:
    struct Pointer {
        Weak<SceneObject> receiver;
        Vector2 pressPosition{};
        Vector2 lastPosition{};
        bool dragging = false;
    };
    // The object that gets the events of a touch at a screen point, or nullptr.
    SceneObject* ReceiverAt(Vector2 screenPosition) const;
    void HandleTouches();
    void Move(int finger, Pointer& p, Vector2 position);
    void Release(int finger, Pointer& p, Vector2 position, bool canceled);

    World& world_;
    std::map<int, Pointer> pointers_;
};

} // namespace Engine
