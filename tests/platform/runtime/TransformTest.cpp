/*
 * Checks how a transform converts between local and world placement, and how the object tree keeps
 * its parents, sibling order and paths. Each test builds a few objects in a fresh world and reads
 * the results back directly, without stepping a frame. Computed placements are compared with a
 * tolerance because they pass through rotations.
 */
#include "tests/support/ExpectNear.h"
#include "tests/support/TestWorld.h"

#include "platform/runtime/SceneObject.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Engine::Testing;

TEST(Transform, WorldPlacementComposesParentRotationScaleAndPosition) {
    TestWorld w;
    SceneObject* parent = w.Create("parent");
    SceneObject* child = w.Create("child", parent);
    Transform& p = parent->GetTransform();
    p.SetPosition({10, 0, 0});
    p.SetEulerAngles({0, 90, 0});
    p.SetLocalScale({2, 2, 2});
    child->GetTransform().SetLocalPosition({0, 0, 1});
    // Yaw 90 turns forward (+z) to +x; scale 2 doubles the offset.
    ExpectNear(child->GetTransform().Position(), {12, 0, 0});
    ExpectNear(child->GetTransform().Forward(), {1, 0, 0});
    ExpectNear(child->GetTransform().LossyScale(), {2, 2, 2});
    // The inverse direction: the world offset from the parent is (0, 0, -4). Undoing the yaw turns
    // -z into local +x, and undoing the scale halves 4 to 2.
    child->GetTransform().SetPosition({10, 0, -4});
    ExpectNear(child->GetTransform().LocalPosition(), {2, 0, 0});
}

TEST(Transform, ReparentingKeepsWorldPlacementOrLocalOnRequest) {
    TestWorld w;
    SceneObject* a = w.Create("a");
    SceneObject* b = w.Create("b");
    SceneObject* item = w.Create("item");
    a->GetTransform().SetPosition({5, 0, 0});
    item->GetTransform().SetPosition({1, 1, 1});
    // With true the world position stays, so the local one becomes 1 - 5 = -4 on x.
    item->SetParent(a, true);
    ExpectNear(item->GetTransform().Position(), {1, 1, 1});
    ExpectNear(item->GetTransform().LocalPosition(), {-4, 1, 1});
    // With false the local numbers stay and the world position follows from the new parent.
    item->SetParent(b, false);
    ExpectNear(item->GetTransform().LocalPosition(), {-4, 1, 1});
    EXPECT_EQ(b->Children().size(), 1u);
    EXPECT_TRUE(a->Children().empty());
    // An object without a parent becomes a root and joins the end of the root list.
    item->SetParent(nullptr);
    EXPECT_EQ(item->Parent(), nullptr);
    EXPECT_EQ(w.scene().GetRootObjects().back(), item);
    b->SetParent(item);
    EXPECT_EQ(item->Parent(), nullptr) << "a cycle is refused";
    EXPECT_EQ(b->Parent(), item);
}

TEST(Transform, LookAtAndEulerRoundTrip) {
    TestWorld w;
    Transform& t = w.Create("eye")->GetTransform();
    t.SetPosition({0, 0, 0});
    t.LookAt(Vector3(0, 0, -5));
    ExpectNear(t.Forward(), {0, 0, -1});
    t.LookAt(Vector3(3, 0, 0));
    ExpectNear(t.Forward(), {1, 0, 0});
    ExpectNear(t.Up(), {0, 1, 0});
    t.SetEulerAngles({30, 45, 10});
    ExpectNear(t.EulerAngles(), {30, 45, 10});
}

TEST(Transform, SiblingOrderAndPaths) {
    TestWorld w;
    SceneObject* root = w.Create("Root");
    SceneObject* a = w.Create("A", root);
    SceneObject* b = w.Create("B", root);
    w.Create("Deep", b);
    // A moves from index 0 to 1, which leaves B in front.
    a->GetTransform().SetAsLastSibling();
    EXPECT_EQ(root->Children().front().get(), b);
    EXPECT_EQ(a->GetTransform().GetSiblingIndex(), 1);
    EXPECT_EQ(w.scene().Find("Root/B/Deep")->Path(), "Root/B/Deep");
    EXPECT_EQ(w.scene().Find("Root/C"), nullptr);
}
