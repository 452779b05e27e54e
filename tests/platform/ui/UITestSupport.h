#pragma once
// Small builders for UI tests: a screen of 1000 x 2000 pixels and canvases at scale 1, so that
// world positions under a canvas are screen pixels.
#include "tests/support/TestWorld.h"

#include "platform/runtime/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerRaycaster.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

#include <string>
#include <vector>

namespace Engine::Testing {

struct UIWorld {
    TestWorld w;
    UISystem* ui = nullptr;

    UIWorld() {
        w->GetScreen().SetSize(1000, 2000);
        ui = &w->AddSystem<UISystem>(w.world());
    }

    // A root canvas that the pointer can hit.
    SceneObject* Canvas(const std::string& name, int sortingOrder = 0, bool raycaster = true) {
        SceneObject* o = w.Create(name);
        auto* c = o->AddComponent<Engine::Canvas>();
        c->sortingOrder = sortingOrder;
        if (raycaster) o->AddComponent<PointerRaycaster>();
        RectTransform::Of(*o);
        return o;
    }

    // An image whose lower-left corner sits at (r.x, r.y) of its parent's lower-left corner.
    Image* Box(SceneObject* parent, const std::string& name, Rect r) {
        SceneObject* o = w.Create(name, parent);
        RectTransform& rt = RectTransform::Of(*o);
        rt.SetAnchors({0, 0}, {0, 0});
        rt.SetPivot({0, 0});
        rt.SetSizeDelta({r.width, r.height});
        rt.SetAnchoredPosition({r.x, r.y});
        return o->AddComponent<Image>();
    }
};

// Records the pointer hooks it receives as "<tag>.<hook>".
class PointerProbe : public Component, public PointerReceiver {
public:
    std::vector<std::string>* log = nullptr;
    std::string tag;

    void OnPointerDown(const PointerEventData&) override { Note("Down"); }
    void OnPointerUp(const PointerEventData&) override { Note("Up"); }
    void OnPointerClick(const PointerEventData&) override { Note("Click"); }
    void OnBeginDrag(const PointerEventData&) override { Note("BeginDrag"); }
    void OnDrag(const PointerEventData&) override { Note("Drag"); }
    void OnEndDrag(const PointerEventData&) override { Note("EndDrag"); }

private:
    void Note(const char* hook) {
        if (log) log->push_back(tag + "." + hook);
    }
};

} // namespace Engine::Testing
