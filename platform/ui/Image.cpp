/*
 * Works out which part of an image's rectangle is visible, as a polygon, and sizes the rectangle
 * to its sprite. Bars are narrowed copies of the rectangle; radial fills pick a centre and a start
 * angle from `fillOrigin` and leave the outline to Sector. Sector joins the centre, the point
 * where the first ray leaves the rectangle, the corners passed on the way and the point where the
 * last ray leaves. Angles are in degrees, counter-clockwise from the positive x axis.
 */
#include "platform/ui/Image.h"

#include "platform/reflection/Reflection.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace Engine {

namespace {

constexpr float kPi = 3.14159265358979f;

// Counter-clockwise from the bottom left, with y up.
std::vector<Vector2> Corners(const Rect& r) {
    return {{r.xMin(), r.yMin()}, {r.xMax(), r.yMin()}, {r.xMax(), r.yMax()}, {r.xMin(), r.yMax()}};
}

// Where a ray from `c` (inside the rectangle or on its edge) at `degrees` leaves the rectangle.
Vector2 RayExit(const Rect& r, Vector2 c, float degrees) {
    const float a = degrees * kPi / 180.0f;
    const Vector2 d{std::cos(a), std::sin(a)};
    constexpr float eps = 1e-6f;
    // The nearest of the sides the ray heads for is where it leaves. From the centre (50, 25) of a
    // 100 by 50 rectangle at 45 degrees, the top is nearer than the right side, so the exit is
    // (75, 50).
    float t = std::numeric_limits<float>::max();
    // A component close to zero is skipped: the ray runs along that axis's sides, and dividing by
    // it would give a huge or meaningless distance.
    if (d.x > eps) t = std::min(t, (r.xMax() - c.x) / d.x);
    if (d.x < -eps) t = std::min(t, (r.xMin() - c.x) / d.x);
    if (d.y > eps) t = std::min(t, (r.yMax() - c.y) / d.y);
    if (d.y < -eps) t = std::min(t, (r.yMin() - c.y) / d.y);
    return c + d * std::max(t, 0.0f);
}

// std::fmod keeps the sign of its argument, so -30 stays -30 and needs the added turn to become
// 330.
float Wrap360(float degrees) {
    float w = std::fmod(degrees, 360.0f);
    if (w < 0) w += 360.0f;
    return w;
}

// The part of `r` swept by a ray from `c`, from `start` degrees through `sweep` degrees
// (negative: clockwise).
std::vector<Vector2> Sector(const Rect& r, Vector2 c, float start, float sweep) {
    std::vector<Vector2> out{c, RayExit(r, c, start)};
    const float span = std::fabs(sweep);
    const float dir = sweep < 0 ? -1.0f : 1.0f;
    constexpr float eps = 1e-4f;
    std::vector<std::pair<float, Vector2>> inside;
    for (const Vector2& corner : Corners(r)) {
        const Vector2 v = corner - c;
        // The centre is itself a corner in a 90-degree fill; it has no direction and is already in
        // the outline.
        if (std::fabs(v.x) < eps && std::fabs(v.y) < eps) continue;
        const float angle = std::atan2(v.y, v.x) * 180.0f / kPi;
        // Degrees travelled from the start in the direction of the sweep. Clockwise from 90, a
        // corner at 45 gives -1 * (45 - 90) = 45.
        const float along = Wrap360(dir * (angle - start));
        // Corners on the first or last ray are left out, because RayExit already supplies those
        // points.
        if (along > eps && along < span - eps) inside.emplace_back(along, corner);
    }
    // Corners come in rectangle order, but the outline needs them in the order the sweep meets
    // them.
    std::sort(inside.begin(), inside.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [along, corner] : inside)
        out.push_back(corner);
    out.push_back(RayExit(r, c, start + sweep));
    return out;
}

} // namespace

void Image::SetFillAmount(float amount) {
    if (std::isnan(amount)) return; // a NaN passes the clamp and hides the image for good
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

std::vector<Vector2> Image::VisiblePolygon() const {
    const Rect r = GetRectTransform().GetRect();
    if (type != Type::Filled) return Corners(r);
    // Clamped again because the field is also bound for reflection, which does not go through
    // SetFillAmount.
    const float f = std::clamp(fillAmount_, 0.0f, 1.0f);
    if (f <= 0) return {};
    const int origin = fillOrigin;
    switch (fillMethod) {
    case FillMethod::Horizontal: {
        Rect part = r;
        part.width = r.width * f;
        // With x from 10 to 210 and a fill of 0.25, the bar is 50 wide and starts at 160. Any
        // other origin value fills from the left.
        if (origin == static_cast<int>(OriginHorizontal::Right)) part.x = r.xMax() - part.width;
        return Corners(part);
    }
    case FillMethod::Vertical: {
        Rect part = r;
        part.height = r.height * f;
        if (origin == static_cast<int>(OriginVertical::Top)) part.y = r.yMax() - part.height;
        return Corners(part);
    }
    case FillMethod::Radial90: {
        // Clockwise, the sweep starts along the corner's edge that is reached first turning right.
        static constexpr float kStart[] = {90, 0, -90, -180};
        const Vector2 centres[] = {
            {r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
        // Keeps an out-of-range origin inside the four-entry tables: 7 is read as 3.
        const std::size_t o = static_cast<std::size_t>(std::clamp(origin, 0, 3));
        // For a square from the bottom left at 0.5, the ray turns from 90 to 45 degrees, leaving
        // the triangle of bottom left, top left and top right. Counter-clockwise starts from the
        // opposite edge, 90 degrees lower, and turns back.
        return fillClockwise ? Sector(r, centres[o], kStart[o], -90 * f)
                             : Sector(r, centres[o], kStart[o] - 90, 90 * f);
    }
    case FillMethod::Radial180: {
        static constexpr float kStart[] = {180, 90, 0, -90};
        const Vector2 mid = r.center();
        const Vector2 centres[] = {
            {mid.x, r.yMin()}, {r.xMin(), mid.y}, {mid.x, r.yMax()}, {r.xMax(), mid.y}};
        const std::size_t o = static_cast<std::size_t>(std::clamp(origin, 0, 3));
        // Half a turn lower is the other end of the same edge, so both directions cover the same
        // half-plane when full.
        return fillClockwise ? Sector(r, centres[o], kStart[o], -180 * f)
                             : Sector(r, centres[o], kStart[o] - 180, 180 * f);
    }
    case FillMethod::Radial360: {
        static constexpr float kStart[] = {-90, 0, 90, 180};
        const std::size_t o = static_cast<std::size_t>(std::clamp(origin, 0, 3));
        return Sector(r, r.center(), kStart[o], (fillClockwise ? -360 : 360) * f);
    }
    }
    // Reached only when `fillMethod` holds a number that is none of the enumerators.
    return Corners(r);
}

void Image::SetNativeSize() {
    if (!sprite) return;
    RectTransform& rt = GetRectTransform();
    // The size delta is added to the span between the anchors, so that span is taken off first: a
    // 64-wide sprite with anchors 0 to 0.5 in a 200-wide parent needs 64 - 100 = -36.
    const Vector2 anchorsSpan = rt.AnchorMax() - rt.AnchorMin();
    const Rect parent = rt.ParentRect();
    rt.SetSizeDelta({sprite->rect.width - anchorsSpan.x * parent.width,
                     sprite->rect.height - anchorsSpan.y * parent.height});
}

float PolygonArea(const std::vector<Vector2>& p) {
    double twice = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Vector2& a = p[i];
        // The modulo joins the last point back to the first. Fewer than three points give 0.
        const Vector2& b = p[(i + 1) % p.size()];
        twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    // The sum is twice the area and negative for clockwise outlines, hence the absolute value and
    // the half.
    return static_cast<float>(std::fabs(twice) * 0.5);
}

void Image::Bind(Engine::TypeBuilder<Image::Type>& b) {
    b.Value("Simple", Image::Type::Simple)
        .Value("Sliced", Image::Type::Sliced)
        .Value("Tiled", Image::Type::Tiled)
        .Value("Filled", Image::Type::Filled);
}

void Image::Bind(Engine::TypeBuilder<Image::FillMethod>& b) {
    b.Value("Horizontal", Image::FillMethod::Horizontal)
        .Value("Vertical", Image::FillMethod::Vertical)
        .Value("Radial90", Image::FillMethod::Radial90)
        .Value("Radial180", Image::FillMethod::Radial180)
        .Value("Radial360", Image::FillMethod::Radial360);
}

void Image::Bind(Engine::TypeBuilder<Image>& b) {
    b.Base<Graphic>()
        .Field("sprite", &Image::sprite)
        .Field("type", &Image::type)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillAmount", &Image::fillAmount_)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("preserveAspect", &Image::preserveAspect);
}

} // namespace Engine
