/*
 * Pins down the toolkit's small static helpers for arithmetic, vectors, rotations, rectangles,
 * layer masks, timers, the scene hierarchy, contact averages and UI insets. The purely numeric
 * ones are called straight on values, while those that need a clock, scene objects or a layout run
 * in a TestWorld local to the test. Crate and Barrel are the component types the hierarchy tests
 * add, search for and copy; Hit and Contact give the contact averages a shape to read. The Crate
 * copy test registers the type first, because the copy goes by registered fields.
 */
#include "tests/support/CapturedLog.h"
#include "tests/support/TestWorld.h"

#include "toolkit/core/extensions/SceneX.h"
#include "toolkit/core/extensions/ValueX.h"

#include "platform/base/Random.h"
#include "platform/reflection/Reflection.h"
#include "platform/ui/UITypes.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <vector>

using namespace Engine;
using namespace Engine::Testing;
using namespace VorplexTools;

TEST(MathXTest, DivisionRemainderGcdAndRemap) {
    // The quotient is cut towards zero and the remainder takes the sign of the dividend, so that p
    // = d * quotient + remainder holds: -7 = 3 * -2 + -1, and 7 = -3 * -2 + 1.
    const struct {
        int p, d, quotient, remainder;
    } divisions[] = {{7, 3, 2, 1}, {-7, 3, -2, -1}, {7, -3, -2, 1}, {-7, -3, 2, -1}, {6, 3, 2, 0}};
    for (const auto& c : divisions) {
        // 99 is not a remainder of any row, so a call that left r unwritten would be noticed.
        int r = 99;
        EXPECT_EQ(MathX::EuclidianDivision(c.p, c.d, r), c.quotient) << c.p << "/" << c.d;
        EXPECT_EQ(r, c.remainder) << c.p << "/" << c.d;
    }
    int r = 0;
    EXPECT_THROW(MathX::EuclidianDivision(1, 0, r), std::domain_error);
    // The quotient would be 2147483648, one more than an int can hold.
    EXPECT_THROW(MathX::EuclidianDivision(INT_MIN, -1, r), std::overflow_error);

    EXPECT_EQ(MathX::PGCD(12, 18), 6);
    EXPECT_EQ(MathX::PGCD(18, 12), 6);
    EXPECT_EQ(MathX::PGCD(7, 13), 1);
    EXPECT_THROW(MathX::PGCD(0, 5), std::domain_error);

    // The result is clamped to the output range, which may run backwards: 15 is halfway from 10 to
    // 20, so 100 to 0 gives 50. An input range of no width, 4 to 4, gives the output minimum, 7,
    // instead of dividing by zero.
    const struct {
        float value, iMin, iMax, fMin, fMax, result;
    } remaps[] = {{15, 10, 20, 0, 1, 0.5f},
                  {25, 10, 20, 0, 1, 1},
                  {5, 10, 20, 0, 1, 0},
                  {15, 10, 20, 100, 0, 50},
                  {3, 4, 4, 7, 9, 7}};
    for (const auto& c : remaps)
        EXPECT_FLOAT_EQ(MathX::Remap(c.value, c.iMin, c.iMax, c.fMin, c.fMax), c.result);

    // Both ends of the interval belong to it.
    EXPECT_TRUE(MathX::Inside(1, 1, 2));
    EXPECT_TRUE(MathX::Inside(2, 1, 2));
    EXPECT_FALSE(MathX::Inside(2.01f, 1, 2));
}

TEST(VectorXTest, ComponentsSwapsAndInterval) {
    EXPECT_EQ(VectorX::WithY(Vector3(1, 2, 3), 9), Vector3(1, 9, 3));
    EXPECT_EQ(VectorX::WithX(Vector2(1, 2), 9), Vector2(9, 2));
    EXPECT_EQ(VectorX::ToVector2XZ(Vector3(1, 2, 3)), Vector2(1, 3));
    // The letters name the axes that receive x and y, in that order: ZX puts 4 in z and 5 in x,
    // giving (5, 0, 4). The axis not named becomes 0.
    EXPECT_EQ(VectorX::ToVector3ZX(Vector2(4, 5)), Vector3(5, 0, 4));
    EXPECT_EQ(VectorX::ToVector3YZ(Vector2(4, 5)), Vector3(0, 4, 5));
    EXPECT_EQ(VectorX::ToVector3ZY(Vector2(4, 5)), Vector3(0, 5, 4));
    // The vector is read as a range from x to y: 10 + 0.25 * 10 = 12.5. A factor of 3 is held at 1
    // and gives the upper end.
    EXPECT_FLOAT_EQ(VectorX::Lerp(Vector2(10, 20), 0.25f), 12.5f);
    EXPECT_FLOAT_EQ(VectorX::Lerp(Vector2(10, 20), 3), 20);
    for (int i = 0; i < 100; ++i) {
        const float v = VectorX::RandomRange(Vector2(-2, 3));
        EXPECT_GE(v, -2);
        EXPECT_LE(v, 3);
    }
}

TEST(QuaternionXTest, AngleWithinTolerance) {
    const Quaternion a = EulerToQuaternion({0, 10, 0});
    EXPECT_TRUE(QuaternionX::IsEqualTo(a, a, 0));
    EXPECT_TRUE(QuaternionX::IsEqualTo(a, -a, 0)) << "the same rotation with the other sign";
    // A hair off through rounding, with either sign: still the same rotation.
    const Quaternion b = glm::normalize(a + Quaternion(0, 0.001f, 0, 0));
    // Makes sure that the sample lies in the narrow band just below 1; otherwise the two checks
    // after it would test plain equality or a real difference instead of rounding.
    ASSERT_GT(glm::dot(a, b), 1.0f - 0.000001f);
    ASSERT_LT(glm::dot(a, b), 1.0f);
    EXPECT_TRUE(QuaternionX::IsEqualTo(a, b, 0));
    EXPECT_TRUE(QuaternionX::IsEqualTo(a, -b, 0)) << "the sign of the dot product does not matter";
    // Turns of 10 and 15 degrees about the same axis are 5 degrees apart, which 5.01 admits and
    // 4.9 does not.
    EXPECT_TRUE(QuaternionX::IsEqualTo(a, EulerToQuaternion({0, 15, 0}), 5.01f));
    EXPECT_FALSE(QuaternionX::IsEqualTo(a, EulerToQuaternion({0, 15, 0}), 4.9f));
    EXPECT_TRUE(QuaternionX::IsEqualTo(a, EulerToQuaternion({0, 15, 0}), -5.01f))
        << "the tolerance's magnitude";

    Random::InitState(3);
    // These three draws must match the ones RandomQuaternion makes from the same seed. As separate
    // declarators they run in the order x, y, z; written as arguments of one call, their order
    // would be left to the compiler.
    const float x = 180 * Random::Range(-1.0f, 1.0f), y = 180 * Random::Range(-1.0f, 1.0f),
                z = 180 * Random::Range(-1.0f, 1.0f);
    Random::InitState(3);
    EXPECT_TRUE(QuaternionX::IsEqualTo(QuaternionX::RandomQuaternion(), EulerToQuaternion({x, y, z}), 0.01f));
}

TEST(RectAndLayerMaskXTest, RandomPositionBoxAndMaskBits) {
    // The rectangle's x and y are its centre, not a corner: 10 plus or minus 4 / 2 gives 8 to 12,
    // and 20 plus or minus 6 / 2 gives 17 to 23.
    const Rect rect{10, 20, 4, 6};
    for (int i = 0; i < 100; ++i) {
        const Vector2 p = RectX::GetRandomPosition(rect);
        EXPECT_GE(p.x, 8);
        EXPECT_LE(p.x, 12);
        EXPECT_GE(p.y, 17);
        EXPECT_LE(p.y, 23);
    }
    // Bit 31 is the sign bit, so this mask is a negative number and the lookup has to cope with
    // that.
    const std::int32_t mask = (1 << 3) | (1 << 31);
    EXPECT_TRUE(LayerMaskX::Contains(mask, 3));
    EXPECT_TRUE(LayerMaskX::Contains(mask, 31));
    EXPECT_TRUE(LayerMaskX::Contains(mask, 35)) << "35 mod 32";
    EXPECT_FALSE(LayerMaskX::Contains(mask, 4));
}

TEST(TimeXTest, TimersOnTheGameClock) {
    TestWorld w(0.25f);
    w.Step(4); // game clock at 1 s
    // The arguments are the start and the duration. A timer is up at the very moment it ends, 0.5
    // + 0.5 = 1, while 0.75 + 0.5 = 1.25 is still ahead.
    EXPECT_TRUE(TimeX::IsTimeUp(0.5f, 0.5f));
    EXPECT_FALSE(TimeX::IsTimeUp(0.75f, 0.5f));
    // Elapsed time over duration, (1 - 0.5) / 2 = 0.25, held between 0 and 1: a timer twice past
    // its end gives 1, and one that starts at 2 s gives 0. A duration of zero counts as finished.
    EXPECT_FLOAT_EQ(TimeX::TimeProgression(0.5f, 2), 0.25f);
    EXPECT_FLOAT_EQ(TimeX::TimeProgression(0, 0.5f), 1);
    EXPECT_FLOAT_EQ(TimeX::TimeProgression(2, 1), 0);
    EXPECT_FLOAT_EQ(TimeX::TimeProgression(0, 0), 1);
    EXPECT_FLOAT_EQ(TimeX::TimeProgression(0, -2), 0) << "a negative duration follows the formula";
}

namespace {

struct Crate : Component {
    int weight = 0;
    std::string label;
    // Its type rules out assigning a Crate as a whole, so the copy has to go field by field;
    // RegisterCrate leaves this member out.
    std::unique_ptr<int> unique; // not copyable
};
struct Barrel : Component {};

void RegisterCrate() {
    Registry::Get()
        .Component<Crate>("Crate", "Tests.Crate")
        .Field("weight", &Crate::weight)
        .Field("label", &Crate::label);
}

} // namespace

TEST(HierarchyXTest, ChildrenOfTypeDestroyedAtTheEndOfTheFrame) {
    TestWorld w;
    SceneObject* root = w.Create("Root");
    SceneObject* a = w.Create("A", root);
    SceneObject* b = w.Create("B", root);
    // This Crate sits one level too deep to count among the root's own children, which is why A
    // outlives the first destroy call below.
    w.Create("Grandchild", a)->AddComponent<Crate>();
    b->AddComponent<Crate>();
    EXPECT_EQ(TransformX::GetOnlyChildren(root->GetTransform()),
              (std::vector<Transform*>{&a->GetTransform(), &b->GetTransform()}));
    ASSERT_EQ(TransformX::GetOnlyChildrenOfType<Crate>(root->GetTransform()).size(), 1u)
        << "direct children only";

    Weak<SceneObject> wa(a), wb(b);
    // With true, the child object that carries the Crate is destroyed and not just the component,
    // as the handle to B shows.
    TransformX::SafeDestroyChildrenOfType<Crate>(root->GetTransform(), true);
    EXPECT_TRUE(wa.Exists());
    EXPECT_FALSE(wb.Exists());
    TransformX::SafeDestroyChildren(root->GetTransform());
    EXPECT_FALSE(wa.Exists());
    // The two views differ within the frame: the weak handles report the objects gone at once,
    // while the parent's list keeps both until the step.
    EXPECT_EQ(root->Children().size(), 2u) << "removed only at the end of the frame";
    w.Step();
    EXPECT_TRUE(root->Children().empty());

    Crate* crate = root->AddComponent<Crate>();
    // The null result lets a caller clear its pointer in the same statement; here the pointer is
    // kept to read the flag before the frame ends.
    EXPECT_EQ(ObjectX::SafeDestroy(crate), nullptr);
    EXPECT_TRUE(crate->IsDestroyed());
}

TEST(HierarchyXTest, LayersGetOrAddAndClosest) {
    TestWorld w;
    SceneObject* root = w.Create("Root");
    SceneObject* child = w.Create("Child", root);
    SceneObject* grandchild = w.Create("Grandchild", child);
    SceneObjectX::SetLayer(*root, 5, false);
    EXPECT_EQ(child->Layer(), 0);
    SceneObjectX::SetLayer(*root, 7, true);
    EXPECT_EQ(grandchild->Layer(), 7);

    Crate* first = SceneObjectX::GetOrAddComponent<Crate>(*root);
    EXPECT_EQ(SceneObjectX::GetOrAddComponent<Crate>(*root), first);

    EXPECT_EQ(SceneObjectX::FindClosestObjectsOfType<Barrel>({0, 0, 0}), nullptr);
    // The distances from the origin are 5, 2, 2 and 9, so the second and third places tie for the
    // closest.
    const Vector3 places[] = {{5, 0, 0}, {-2, 0, 0}, {0, 2, 0}, {0, 0, 9}};
    std::vector<Barrel*> barrels;
    for (const Vector3& p : places) {
        SceneObject* o = w.Create("Barrel");
        o->GetTransform().SetPosition(p);
        barrels.push_back(o->AddComponent<Barrel>());
    }
    EXPECT_EQ(SceneObjectX::FindClosestObjectsOfType<Barrel>({0, 0, 0}), barrels[1])
        << "ties: the first found";
    barrels[1]->Owner().SetActive(false);
    EXPECT_EQ(SceneObjectX::FindClosestObjectsOfType<Barrel>({0, 0, 0}), barrels[2]) << "active objects only";
}

TEST(HierarchyXTest, CopyComponentCopiesTheRegisteredFields) {
    RegisterCrate();
    TestWorld w;
    Crate* source = w.Create("Source")->AddComponent<Crate>();
    source->weight = 12;
    source->label = "nails";
    // The enabled state is not among the fields that RegisterCrate names, yet the copy is expected
    // to carry it over.
    source->SetEnabled(false);
    SceneObject* target = w.Create("Target");
    Crate* copy = SceneObjectX::CopyComponent(*target, *source);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(&copy->Owner(), target);
    EXPECT_EQ(copy->weight, 12);
    EXPECT_EQ(copy->label, "nails");
    EXPECT_FALSE(copy->Enabled());

    Barrel* barrel = target->AddComponent<Barrel>();
    // Passed as a plain Component, the Barrel's mismatch with the Crate shows up only at run time,
    // and the answer is null.
    EXPECT_EQ(ComponentX::CopyFieldsOf(*static_cast<Component*>(barrel), *source), nullptr)
        << "different types";
}

namespace {
struct Contact {
    Vector3 point;
    Vector3 normal;
};
struct Hit {
    std::vector<Contact> contacts;
};
} // namespace

TEST(CollisionXTest, AveragesOfTheContacts) {
    const Hit hit{{{{0, 0, 0}, {0, 1, 0}}, {{2, 0, 0}, {1, 0, 0}}, {{4, 3, 0}, {0, 1, 0}}}};
    // The mean of the three points: (0 + 2 + 4) / 3 = 2 and (0 + 0 + 3) / 3 = 1.
    EXPECT_EQ(CollisionX::GetAverageCenter(hit), Vector3(2, 1, 0));
    // The normals add up to (1, 2, 0). The result is scaled to length 1, so the test compares the
    // ratio of y to x, which scaling leaves at 2. Without contacts there is nothing to average,
    // and the call throws.
    const Vector3 normal = CollisionX::GetAverageNormal(hit);
    EXPECT_NEAR(glm::length(normal), 1, 1e-6);
    EXPECT_NEAR(normal.y / normal.x, 2, 1e-6);
    EXPECT_THROW(CollisionX::GetAverageNormal(Hit{}), std::invalid_argument);
}

TEST(UiRectXTest, InsetsFromTheAnchorEdges) {
    TestWorld w;
    SceneObject* panel = w.Create("Panel");
    RectTransform::Of(*panel).SetSizeDelta({400, 200});
    SceneObject* body = w.Create("Body", panel);
    RectTransform& rect = RectTransform::Of(*body);
    // Anchored to opposite corners with no size delta, the body fills its 400 by 200 panel, so
    // each inset set below takes its amount off that size.
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});

    UiRectX::SetLeft(rect, 10);
    UiRectX::SetRight(rect, 20);
    UiRectX::SetTop(rect, 30);
    UiRectX::SetBottom(rect, 40);
    // Left and bottom are stored as they are in the minimum offset, right and top negated in the
    // maximum one. The size follows: 400 - 10 - 20 = 370 and 200 - 30 - 40 = 130.
    EXPECT_EQ(rect.OffsetMin(), Vector2(10, 40));
    EXPECT_EQ(rect.OffsetMax(), Vector2(-20, -30));
    EXPECT_NEAR(rect.Size().x, 370, 1e-3);
    EXPECT_NEAR(rect.Size().y, 130, 1e-3);
}

// The copy writes the layout fields past their setters: the kept rectangles of the element and
// of what hangs from it must still follow.
TEST(ComponentXTest, ACopiedLayoutReachesTheKeptRectangles) {
    RegisterPlatformUITypes(Registry::Get());
    TestWorld w;
    SceneObject* panel = w.Create("Panel");
    RectTransform& rect = RectTransform::Of(*panel);
    rect.SetSizeDelta({400, 200});
    RectTransform& child = RectTransform::Of(*w.Create("Child", panel));
    child.SetAnchors({0, 0}, {1, 1});
    child.SetSizeDelta({0, 0});
    RectTransform& model = RectTransform::Of(*w.Create("Model"));
    model.SetSizeDelta({300, 50});
    // Reading the sizes before the copy gives both rectangles an old value to keep; without these
    // reads a copy that failed to refresh them could go unnoticed.
    EXPECT_NEAR(rect.Size().x, 400, 1e-3);
    EXPECT_NEAR(child.Size().x, 400, 1e-3);

    ASSERT_EQ(ComponentX::CopyFieldsOf(rect, model), &rect);
    EXPECT_NEAR(rect.Size().x, 300, 1e-3);
    EXPECT_NEAR(rect.Size().y, 50, 1e-3);
    // The child is stretched over its parent and nothing was copied into it, so its new size can
    // only come from the parent's.
    EXPECT_NEAR(child.Size().x, 300, 1e-3);
    EXPECT_NEAR(child.Size().y, 50, 1e-3);
}
