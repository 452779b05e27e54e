/*
 * Checks which part of an image is visible at a given fill, and how nested canvas groups combine.
 * The fill tests treat the visible polygon as plain geometry: its area shows how much is drawn,
 * and a point inside and one outside show that it is the right part. The group tests change one
 * setting at a time on a panel, row and label chain, so their steps depend on the state left by
 * the steps before.
 */
#include "tests/platform/ui/UITestSupport.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Engine::Testing;

namespace {
// Counts how often a ray going right from p crosses the outline; an odd count means inside. j
// trails i by one and starts at the last vertex, so the closing edge is counted too. An empty
// polygon gives false: size() - 1 wraps round, but the loop body never runs.
bool PolygonContains(const std::vector<Vector2>& poly, Vector2 p) {
    bool inside = false;
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Vector2 a = poly[i], b = poly[j];
        // The edge must have one end above p.y and the other at or below it. That skips horizontal
        // edges, so the division is never by zero, and counts a vertex shared by two edges on a
        // crossing outline only once.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}
} // namespace

// A filled 200 x 100 image (pivot at its centre): the visible area, and one point that must show
// and one that must not, for each fill method and origin.
TEST(Image, FillShowsThePartOfTheRectangleTheMethodSweeps) {
    using F = Image::FillMethod;
    struct Case {
        const char* name;
        F method;
        // What the number means depends on the method: 0 is left for horizontal, bottom for
        // vertical and radial 360, and the lower left corner for radial 90, while the top is 1 for
        // vertical but 2 for radial 360.
        int origin;
        bool clockwise;
        float amount;
        // Radial fills sweep by true angle, so half of radial 90 is not half the area. The 45
        // degree line from the lower left meets the top edge 100 along, cutting off a triangle of
        // 100 * 100 / 2 = 5000; sweeping the other way shows the remaining 15000.
        float area;
        // Points are relative to the centre, x from -100 to 100 and y from -50 to 50. A quarter
        // from the left covers x -100 to -50, so -90 shows and -40 does not.
        Vector2 shown, hidden;
    };
    const Case cases[] = {
        {"horizontal from the left", F::Horizontal, 0, true, 0.25f, 5000, {-90, 0}, {-40, 0}},
        {"horizontal from the right", F::Horizontal, 1, true, 0.25f, 5000, {90, 0}, {40, 0}},
        {"vertical from the bottom", F::Vertical, 0, true, 0.5f, 10000, {0, -10}, {0, 10}},
        {"vertical from the top", F::Vertical, 1, true, 0.3f, 6000, {0, 40}, {0, 0}},
        {"radial 360 from the bottom, clockwise, half",
         F::Radial360,
         0,
         true,
         0.5f,
         10000,
         {-50, 0},
         {50, 0}},
        {"radial 360 from the bottom, anticlockwise, half",
         F::Radial360,
         0,
         false,
         0.5f,
         10000,
         {50, 0},
         {-50, 0}},
        {"radial 360 from the top, a quarter", F::Radial360, 2, true, 0.25f, 5000, {50, 25}, {-50, 25}},
        {"radial 360, full", F::Radial360, 0, true, 1, 20000, {90, 40}, {1000, 0}},
        {"radial 180 from the bottom, half", F::Radial180, 0, true, 0.5f, 10000, {-50, 20}, {50, 20}},
        {"radial 90 from the lower left, clockwise", F::Radial90, 0, true, 0.5f, 5000, {-90, 40}, {90, -40}},
        {"radial 90 from the lower left, anticlockwise",
         F::Radial90,
         0,
         false,
         0.5f,
         15000,
         {90, -40},
         {-90, 40}},
        {"nothing", F::Radial360, 0, true, 0, 0, {1000, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UIWorld u;
        SceneObject* canvas = u.Canvas("Canvas");
        auto* image = u.w.Create("Gauge", canvas)->AddComponent<Image>();
        image->GetRectTransform().SetSizeDelta({200, 100});
        image->type = Image::Type::Filled;
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->fillClockwise = c.clockwise;
        image->SetFillAmount(c.amount);
        const auto poly = image->VisiblePolygon();
        EXPECT_NEAR(PolygonArea(poly), c.area, 1.0f);
        // With nothing filled no point can show, so the shown point of that case is not looked at.
        if (c.area > 0) {
            EXPECT_TRUE(PolygonContains(poly, c.shown));
        }
        EXPECT_FALSE(PolygonContains(poly, c.hidden));
    }
}

TEST(Image, FillAmountIsClampedAndAnUnfilledImageShowsItsWholeRectangle) {
    UIWorld u;
    auto* image = u.w.Create("Image", u.Canvas("Canvas"))->AddComponent<Image>();
    image->SetFillAmount(1.7f);
    EXPECT_EQ(image->FillAmount(), 1.0f);
    image->SetFillAmount(-2);
    EXPECT_EQ(image->FillAmount(), 0.0f);
    // 0.25 differs from both limits, so a NaN turned into 0 or 1 would be noticed. It also leaves
    // a partial fill in place for the area check below.
    image->SetFillAmount(0.25f);
    image->SetFillAmount(std::nanf(""));
    EXPECT_EQ(image->FillAmount(), 0.25f) << "not a number: the fill is kept";
    EXPECT_NEAR(PolygonArea(image->VisiblePolygon()), 100 * 100, 1e-3f); // Simple ignores the fill
}

TEST(CanvasGroup, AlphaMultipliesDownTheHierarchyUnlessAGroupIgnoresItsParents) {
    UIWorld u;
    SceneObject* canvas = u.Canvas("Canvas");
    SceneObject* panel = u.w.Create("Panel", canvas);
    auto* outer = panel->AddComponent<CanvasGroup>();
    SceneObject* row = u.w.Create("Row", panel);
    auto* inner = row->AddComponent<CanvasGroup>();
    auto* label = u.w.Create("Label", row)->AddComponent<Text>();
    label->color.a = 0.5f;
    outer->SetAlpha(0.5f);
    inner->SetAlpha(0.4f);
    EXPECT_FLOAT_EQ(label->EffectiveAlpha(), 0.5f * 0.5f * 0.4f);

    // The label's own alpha and the inner group's 0.4 still count; only the outer group's 0.5
    // drops out, so 0.1 becomes 0.2.
    inner->ignoreParentGroups = true;
    EXPECT_FLOAT_EQ(label->EffectiveAlpha(), 0.5f * 0.4f);
    inner->ignoreParentGroups = false;
    inner->SetEnabled(false); // a disabled group does not count
    EXPECT_FLOAT_EQ(label->EffectiveAlpha(), 0.5f * 0.5f);

    // The inner group is still disabled here, so the row falls under the outer group alone and is
    // blocked. Enabled again and ignoring its parents, the inner group decides, and it allows
    // interaction.
    outer->interactable = false;
    EXPECT_FALSE(CanvasGroup::AllowsInteraction(*row));
    inner->SetEnabled(true);
    inner->ignoreParentGroups = true;
    EXPECT_TRUE(CanvasGroup::AllowsInteraction(*row));
}
