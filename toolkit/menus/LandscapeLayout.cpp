/*
 * Start pairs each placement of the asset with a live rectangle and saves that rectangle's current
 * values as its portrait placement. LateUpdate compares the screen's width and height every frame
 * and calls Apply on the first check and whenever the orientation changes. Apply then writes one
 * of the two stored sets, so the portrait values must be captured before it first runs.
 */
#include "toolkit/menus/LandscapeLayout.h"

#include "platform/base/Log.h"
#include "platform/reflection/Reflection.h"
#include "platform/reflection/ValueCodec.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/World.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"

namespace VorplexTools::Menus {

void LandscapePlacement::Bind(Engine::TypeBuilder<LandscapePlacement>& b) {
    b.Field("path", &LandscapePlacement::path)
        .Field("anchorMin", &LandscapePlacement::anchorMin)
        .Field("anchorMax", &LandscapePlacement::anchorMax)
        .Field("pivot", &LandscapePlacement::pivot)
        .Field("anchoredPosition", &LandscapePlacement::anchoredPosition)
        .Field("sizeDelta", &LandscapePlacement::sizeDelta);
}

void LandscapeLayoutData::Bind(Engine::TypeBuilder<LandscapeLayoutData>& b) {
    b.Field("matchWidthOrHeight", &LandscapeLayoutData::matchWidthOrHeight)
        .Field("placements", &LandscapeLayoutData::placements);
}

void LandscapeLayoutData::Validate(Engine::ReadContext& ctx) {
    if (matchWidthOrHeight > 1) {
        Engine::FieldScope scope(ctx, "matchWidthOrHeight");
        ctx.Error("a match runs from 0 (width) to 1 (height), or below 0 to keep the scene's");
    }
    for (std::size_t i = 0; i < placements.size(); ++i)
        if (placements[i].path.empty()) {
            // The nested scopes place the error at the exact entry, for instance placements, 2,
            // path for the third placement.
            Engine::FieldScope list(ctx, "placements");
            Engine::FieldScope item(ctx, std::to_string(i));
            Engine::FieldScope field(ctx, "path");
            ctx.Error("a placement names the rectangle it moves");
        }
}

void LandscapeLayout::Start() {
    if (!layout) {
        Engine::Debug::LogError("LandscapeLayout on " + Owner().Path() + " has no layout", this);
        return;
    }
    for (const LandscapePlacement& p : layout->placements) {
        Engine::SceneObject* o = Owner().FindChild(p.path);
        Engine::RectTransform* rt = o ? o->GetComponent<Engine::RectTransform>() : nullptr;
        if (!rt) {
            Engine::Debug::LogError(layout->Name() + ": placements: no rectangle at \"" + p.path +
                                        "\" under " + Owner().Path(),
                                    this);
            // A path that finds nothing is logged and skipped, so the other placements still take
            // effect.
            continue;
        }
        Target t;
        t.rect.Reset(rt);
        // Points into the asset's own vector: resizing or replacing placements while targets_ is
        // in use would leave this dangling.
        t.landscape = &p;
        // Filled by position, so the values must follow the declaration order of
        // LandscapePlacement's fields.
        t.portrait = {p.path,      rt->AnchorMin(),        rt->AnchorMax(),
                      rt->Pivot(), rt->AnchoredPosition(), rt->SizeDelta()};
        targets_.push_back(t);
    }
    if (auto* scaler = Owner().GetComponent<Engine::CanvasScaler>()) {
        scaler_.Reset(scaler);
        portraitMatch_ = scaler->matchWidthOrHeight;
    }
}

void LandscapeLayout::LateUpdate() {
    const Engine::Screen& screen = GetWorld().GetScreen();
    // Strictly wider: 1920x1080 is landscape, while a square 1080x1080 counts as portrait.
    const bool landscape = screen.width > screen.height;
    // applied_ lets the first check through even in portrait, where landscape_ already holds the
    // matching false.
    if (!layout || (applied_ && landscape == landscape_)) return;
    Apply(landscape);
}

void LandscapeLayout::Apply(bool landscape) {
    applied_ = true;
    landscape_ = landscape;
    for (const Target& t : targets_) {
        Engine::RectTransform* rt = t.rect.Get();
        // The weak reference is empty once the rectangle is destroyed; the remaining targets are
        // still laid out.
        if (!rt) continue;
        const LandscapePlacement& p = landscape ? *t.landscape : t.portrait;
        rt->SetAnchors(p.anchorMin, p.anchorMax);
        rt->SetPivot(p.pivot);
        rt->SetSizeDelta(p.sizeDelta);
        rt->SetAnchoredPosition(p.anchoredPosition);
    }
    // A negative match leaves the scaler alone in both directions. With 1 in the asset and 0 in
    // the scene, it gets 1 in landscape and 0 again in portrait.
    if (Engine::CanvasScaler* scaler = scaler_.Get(); scaler && layout->matchWidthOrHeight >= 0)
        scaler->matchWidthOrHeight = landscape ? layout->matchWidthOrHeight : portraitMatch_;
}

void LandscapeLayout::Bind(Engine::TypeBuilder<LandscapeLayout>& b) {
    b.Base<Engine::UIBehaviour>().Field("layout", &LandscapeLayout::layout);
}

} // namespace VorplexTools::Menus
