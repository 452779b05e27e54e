/*
 * Fits a rectangle to the screen's safe area in two steps: enabling, an outside resize or a new
 * banner height only sets a flag, and LateUpdate later fits and raises the shared event. The
 * enabled areas and the banner height sit in the world's shared state, which is how one banner
 * change reaches them all.
 */
#include "toolkit/menus/SafeArea.h"

#include "platform/base/Log.h"
#include "platform/reflection/Reflection.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/World.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace VorplexTools::Menus {

// Goes through this object's own world, while the static accessors use whichever world is current.
SafeAreaShared& SafeArea::Mine() {
    return GetWorld().Shared().Get<SafeAreaShared>();
}

void SafeArea::AdsHeightChanged(float height) {
    SafeAreaShared& shared = Shared();
    shared.adsHeight = height;
    for (SafeArea* s : shared.safeAreas)
        s->updateRectThisFrame = true;
}

void SafeArea::Awake() {
    Engine::RectTransform& rt = Engine::RectTransform::Of(Owner());
    rectTransform.Reset(&rt);
    dimensionsListener_ = rt.OnDimensionsChanged().Add([this] { OnDimensionsChanged(); }, this);
}

void SafeArea::OnDimensionsChanged() {
    if (auto* rt = rectTransform.Get(); rt && rt->Size() != fittedSize_) updateRectThisFrame = true;
}

void SafeArea::OnEnable() {
    std::vector<SafeArea*>& all = Mine().safeAreas;
    if (std::find(all.begin(), all.end(), this) == all.end()) all.push_back(this);
    updateRectThisFrame = true;
}

void SafeArea::OnDisable() {
    std::erase(Mine().safeAreas, this);
}

// The list holds raw pointers, so the entry must go before the object does; erasing one OnDisable
// already removed does nothing.
void SafeArea::OnDestroy() {
    destroyed = true;
    std::erase(Mine().safeAreas, this);
    if (auto* rt = rectTransform.Get()) rt->OnDimensionsChanged().Remove(dimensionsListener_);
}

void SafeArea::LateUpdate() {
    if (!updateRectThisFrame) return;
    // Cleared first, so a mark made while fitting or by a listener survives to the next
    // LateUpdate.
    updateRectThisFrame = false;
    UpdateRect();
    Mine().onSafeAreaChanged.Raise();
}

void SafeArea::UpdateRect() {
    if (destroyed) return;
    if (!rectTransform || !rectTransformParent) {
        rectTransform.Reset(Owner().GetComponent<Engine::RectTransform>());
        rectTransformParent.Reset(rectTransform ? rectTransform->ParentRectTransform() : nullptr);
    }
    Engine::RectTransform* rt = rectTransform.Get();
    Engine::RectTransform* parent = rectTransformParent.Get();
    if (!rt || !parent) {
        Engine::Debug::LogError("SafeArea on " + Owner().Path() + " needs a parent with a rect transform",
                                this);
        return;
    }
    const Engine::Screen& screen = GetWorld().GetScreen();
    if (screen.width <= 0 || screen.height <= 0) return;
    const Engine::Vector2 p = parent->Size();
    Engine::Rect s = screen.safeArea;
    // The banner lifts the bottom edge and leaves the top: y 50, height 900 and banner 100 give y
    // 150, height 800.
    if (usingAdsHeight) {
        s.height -= Mine().adsHeight;
        s.y += Mine().adsHeight;
    }
    const float w = static_cast<float>(screen.width);
    const float h = static_cast<float>(screen.height);
    // Pixels to parent units: for a parent 2000 high on a 1000 pixel screen, y 150 and height 800
    // become 300 and 1600, so the size delta is 1600 - 2000 = -400.
    const Engine::Rect r{p.x * s.x / w, p.y * s.y / h, p.x * s.width / w, p.y * s.height / h};
    rt->SetOffsetMin({r.x, r.y});
    rt->SetSizeDelta({r.width - p.x, r.height - p.y});
    fittedSize_ = rt->Size();
}

void SafeArea::Bind(Engine::TypeBuilder<SafeArea>& b) {
    b.Base<Engine::UIBehaviour>().Field("usingAdsHeight", &SafeArea::usingAdsHeight);
}

} // namespace VorplexTools::Menus
