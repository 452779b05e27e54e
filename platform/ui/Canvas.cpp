/*
 * Ties a tree of UI elements to the screen. Const getters find the enclosing canvas and the scaler
 * and keep them until the world's structure version moves; the scale factor is likewise kept until
 * one of its inputs differs. DrivenSize divides the screen by that factor and DriveTransform
 * scales by it, so the two together cover the screen's pixels exactly. The scaler's half turns its
 * settings and the screen into a factor that is finite and above zero, so callers can divide by
 * it.
 */
#include "platform/ui/Canvas.h"

#include "platform/base/Log.h"
#include "platform/reflection/Reflection.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/World.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"

#include <cmath>

namespace Engine {

void Canvas::Awake() {
    RectTransform::Of(Owner());
}

void Canvas::RefreshLinks() const {
    const std::uint64_t now = GetWorld().StructureVersion();
    if (linksSeen_ == now) return;
    // Must be cleared first: the loop below stops as soon as the pointer is set, so an old link
    // would survive.
    parentCanvas_ = nullptr;
    for (SceneObject* p = Owner().Parent(); p && !parentCanvas_; p = p->Parent())
        parentCanvas_ = p->GetComponent<Canvas>();
    scaler_ = Owner().GetComponent<CanvasScaler>();
    linksSeen_ = now;
}

const Canvas* Canvas::ParentCanvas() const {
    RefreshLinks();
    return parentCanvas_;
}

const CanvasScaler* Canvas::Scaler() const {
    RefreshLinks();
    return scaler_;
}

bool Canvas::IsRootCanvas() const {
    return ParentCanvas() == nullptr;
}

Canvas* Canvas::RootCanvas() {
    const Canvas* root = this;
    while (const Canvas* p = root->ParentCanvas())
        root = p;
    return const_cast<Canvas*>(root);
}

const Canvas& Canvas::SortingCanvas() const {
    const Canvas* c = this;
    // With root A, child B and grandchild C, none overriding, C climbs to A; if B overrides, C
    // stops at B.
    while (!c->overrideSorting) {
        const Canvas* p = c->ParentCanvas();
        if (!p) break;
        c = p;
    }
    return *c;
}

Canvas::ScaleInputs Canvas::CurrentScaleInputs() const {
    const Screen& screen = GetWorld().GetScreen();
    ScaleInputs in;
    in.width = screen.width;
    in.height = screen.height;
    in.dpi = screen.dpi;
    const CanvasScaler* scaler = Scaler();
    in.scaled = scaler && scaler->Enabled();
    // A missing or disabled scaler leaves its fields at their defaults, so editing a disabled
    // scaler does not discard the kept factor.
    if (in.scaled) {
        in.mode = scaler->uiScaleMode;
        in.match = scaler->screenMatchMode;
        in.unit = scaler->physicalUnit;
        in.factor = scaler->scaleFactor;
        in.matchWidthOrHeight = scaler->matchWidthOrHeight;
        in.fallbackDpi = scaler->fallbackScreenDPI;
        in.reference = scaler->referenceResolution;
    } else {
        in.factor = scaleFactor;
    }
    return in;
}

float Canvas::ScaleFactor() const {
    const ScaleInputs in = CurrentScaleInputs();
    // The kept inputs start with a width and height of -1, so the first call for a real screen
    // computes the factor.
    if (in == scaleSeen_) return scaleFactorSeen_;
    scaleSeen_ = in;
    scaleFactorSeen_ = in.scaled ? Scaler()->ComputeScaleFactor(GetWorld().GetScreen())
                                 : (scaleFactor > 0 ? scaleFactor : 1.0f);
    return scaleFactorSeen_;
}

Vector2 Canvas::DrivenSize() const {
    const Screen& s = GetWorld().GetScreen();
    const float f = ScaleFactor();
    return {static_cast<float>(s.width) / f, static_cast<float>(s.height) / f};
}

void Canvas::DriveTransform() {
    const Screen& s = GetWorld().GetScreen();
    const float f = ScaleFactor();
    Transform& t = GetTransform();
    t.SetRotation(IdentityRotation());
    // The driven rectangle is centred on its own origin, hence the screen's centre. At 1080 pixels
    // and factor 2 it is 540 wide, and its left edge lands on 540 - 270 * 2 = 0.
    t.SetPosition({static_cast<float>(s.width) * 0.5f, static_cast<float>(s.height) * 0.5f, 0});
    Vector3 parentScale{1, 1, 1};
    if (Transform* p = t.Parent()) parentScale = p->LossyScale();
    // Cancels the scale inherited from above: factor 3 under a parent of scale 2 gives a local
    // 1.5, and 3 in the world. A parent scale of zero cannot be cancelled, so the factor is used
    // as is.
    auto over = [](float a, float b) { return b != 0 ? a / b : a; };
    t.SetLocalScale({over(f, parentScale.x), over(f, parentScale.y), over(f, parentScale.z)});
}

// ---------------------------------------------------------------- scaler

void CanvasScaler::Awake() {
    // Reported once on waking; ComputeScaleFactor still copes by falling back to 1.
    if (uiScaleMode == ScaleMode::ScaleWithScreenSize &&
        (referenceResolution.x <= 0 || referenceResolution.y <= 0))
        Debug::LogError("CanvasScaler on " + Owner().Path() + ": the reference resolution must be above zero",
                        this);
}

float CanvasScaler::ComputeScaleFactor(const Screen& screen) const {
    float f = 1;
    switch (uiScaleMode) {
    case ScaleMode::ConstantPixelSize:
        f = scaleFactor;
        break;
    case ScaleMode::ScaleWithScreenSize: {
        // Leaves the factor at 1, and keeps zero out of the divisions and logarithms below.
        if (screen.width <= 0 || screen.height <= 0 || referenceResolution.x <= 0 ||
            referenceResolution.y <= 0)
            break;
        const float w = static_cast<float>(screen.width) / referenceResolution.x;
        const float h = static_cast<float>(screen.height) / referenceResolution.y;
        switch (screenMatchMode) {
        case ScreenMatchMode::MatchWidthOrHeight: {
            const float match =
                matchWidthOrHeight < 0 ? 0 : (matchWidthOrHeight > 1 ? 1 : matchWidthOrHeight);
            // Blending logarithms makes doubling and halving cancel: ratios 2 and 0.5 at match 0.5
            // give 1, where a plain average gives 1.25.
            f = std::exp2(std::log2(w) * (1 - match) + std::log2(h) * match);
            break;
        }
        case ScreenMatchMode::Expand:
            // The smaller ratio keeps the canvas at least as large as the reference on both axes;
            // the larger one, under Shrink, keeps it no larger.
            f = std::min(w, h);
            break;
        case ScreenMatchMode::Shrink:
            f = std::max(w, h);
            break;
        }
        break;
    }
    case ScaleMode::ConstantPhysicalSize: {
        const float dpi = screen.dpi > 0 ? screen.dpi : fallbackScreenDPI;
        // Units in one inch, so the factor is pixels per unit: 96 dots per inch in points gives 96
        // / 72, about 1.33.
        float perUnit = 72;
        switch (physicalUnit) {
        case Unit::Centimeters:
            perUnit = 2.54f;
            break;
        case Unit::Millimeters:
            perUnit = 25.4f;
            break;
        case Unit::Inches:
            perUnit = 1;
            break;
        case Unit::Points:
            perUnit = 72;
            break;
        case Unit::Picas:
            perUnit = 6;
            break;
        }
        f = dpi / perUnit;
        break;
    }
    }
    // NaN fails the first test, so it becomes 1 along with zero, negative and infinite results.
    return (f > 0 && std::isfinite(f)) ? f : 1.0f;
}

void Bind(Engine::TypeBuilder<RenderMode>& b) {
    b.Value("ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay)
        .Value("ScreenSpaceCamera", RenderMode::ScreenSpaceCamera)
        .Value("WorldSpace", RenderMode::WorldSpace);
}

void Canvas::Bind(Engine::TypeBuilder<Canvas>& b) {
    b.Base<UIBehaviour>()
        .Field("renderMode", &Canvas::renderMode)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("overrideSorting", &Canvas::overrideSorting)
        .Field("scaleFactor", &Canvas::scaleFactor);
}

} // namespace Engine
