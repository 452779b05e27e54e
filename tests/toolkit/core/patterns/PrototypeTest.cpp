/*
 * Checks the template and clone life cycle: a template hides itself, hands out copies of its
 * object, and takes them back into a pool for reuse. The fixture builds one row with a label below
 * it and a panel above it, then runs a frame, so every test starts with a hidden template. From
 * there control goes through Clone and Unclone, whose hooks the row counts. All clones, even
 * clones of clones, are parked with the root template.
 */
#include "tests/support/TestWorld.h"

#include "toolkit/core/patterns/Prototype.h"
#include "toolkit/core/singletons/ToolkitSingletonsTypes.h"

#include "platform/reflection/Reflection.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UITypes.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Engine::Testing;
using namespace VorplexTools;

namespace {

// A checker-style row: a caption field and a label on a child object it refers to.
class Row : public Prototype<Row> {
public:
    std::string caption;
    // Points at a child of the row itself, so a clone must have it redirected to its own child.
    Weak<Text> label;
    Weak<SceneObject> panel; // outside the row: stays as it is in clones
    // Counts the hook calls on this instance. Unlike the members above, these are not registered
    // as fields.
    int clones = 0, unclones = 0;

protected:
    void OnClone() override { ++clones; }
    void OnUnclone() override { ++unclones; }
};

class PrototypeTest : public ::testing::Test {
protected:
    PrototypeTest() {
        // The types and fields are registered before any object is built, since the row's copied
        // state is described by these fields.
        Registry& r = Registry::Get();
        RegisterPlatformUITypes(r);
        r.Component<Row>("Row", "Tests.Row")
            .Field("caption", &Row::caption)
            .Field("label", &Row::label)
            .Field("panel", &Row::panel);

        panel = w.Create("Panel");
        RectTransform::Of(*panel);
        SceneObject* rowObject = w.Create("Row", panel);
        RectTransform& rect = RectTransform::Of(*rowObject);
        // Anchors, pivot, size, position and scale are all set explicitly, because the first test
        // compares each of them on the clone.
        rect.SetAnchors({0, 1}, {1, 1});
        rect.SetPivot({0.5f, 1});
        rect.SetSizeDelta({-20, 40});
        rect.SetAnchoredPosition({0, -10});
        rowObject->GetTransform().SetLocalScale({1, 2, 1});
        SceneObject* labelObject = w.Create("Label", rowObject);
        RectTransform::Of(*labelObject);
        Text* text = labelObject->AddComponent<Text>();
        text->text = "Secret Key";
        row = rowObject->AddComponent<Row>();
        row->caption = "Info";
        row->label.Reset(text);
        row->panel.Reset(panel);
        // The template hides during this frame. Without it the tests would clone a row that is
        // still visible.
        w.Step(); // the template's first frame
    }

    TestWorld w;
    // Plain pointers to objects that live in the world above; the fixture does not free them.
    SceneObject* panel = nullptr;
    Row* row = nullptr;
};

} // namespace

TEST_F(PrototypeTest, TheTemplateHidesOnItsFirstFrameAndClonesCopyItsPlaceAndState) {
    EXPECT_TRUE(row->IsOriginal());
    EXPECT_FALSE(row->Owner().ActiveSelf());

    Row* clone = row->Clone();
    ASSERT_NE(clone, nullptr);
    EXPECT_NE(clone, row);
    // The copy is made from an inactive template, so Clone must switch it on itself.
    EXPECT_TRUE(clone->Owner().ActiveInHierarchy());
    EXPECT_FALSE(clone->IsOriginal());
    EXPECT_EQ(clone->Original(), row);
    EXPECT_EQ(clone->Owner().Parent(), panel);
    EXPECT_EQ(clone->caption, "Info");
    EXPECT_EQ(clone->clones, 1);
    EXPECT_EQ(clone->Owner().GetTransform().LocalScale(), Vector3(1, 2, 1));
    const RectTransform* rect = clone->Owner().GetComponent<RectTransform>();
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->AnchorMin(), Vector2(0, 1));
    EXPECT_EQ(rect->AnchorMax(), Vector2(1, 1));
    EXPECT_EQ(rect->Pivot(), Vector2(0.5f, 1));
    EXPECT_EQ(rect->SizeDelta(), Vector2(-20, 40));
    EXPECT_EQ(rect->AnchoredPosition(), Vector2(0, -10));

    // The clone's label is its own child's, so filling it leaves the template alone.
    ASSERT_TRUE(clone->label.Exists());
    EXPECT_NE(clone->label.Get(), row->label.Get());
    // Finding the label by name below the clone proves that the reference was moved to the copied
    // child, and not merely to some other text.
    EXPECT_EQ(&clone->label->Owner(), clone->Owner().FindChild("Label"));
    clone->label->text = "****1234";
    EXPECT_EQ(row->label->text, "Secret Key");
    EXPECT_EQ(clone->panel.Get(), panel) << "a reference outside the row keeps its target";

    w.Step();
    EXPECT_TRUE(clone->Owner().ActiveSelf()) << "a clone does not hide on its first frame";
}

TEST_F(PrototypeTest, AParkedCloneIsReusedBeforeANewCopyIsMade) {
    Row* clone = row->Clone();
    clone->Unclone();
    EXPECT_FALSE(clone->Owner().ActiveSelf());
    EXPECT_EQ(clone->unclones, 1);
    ASSERT_EQ(row->poolClones.size(), 1u);

    // The second call must be ignored. If the clone were parked twice, two later Clone calls would
    // hand out the same row to two users.
    clone->Unclone(); // already parked
    EXPECT_EQ(row->poolClones.size(), 1u);
    EXPECT_EQ(clone->unclones, 1);

    Row* again = row->Clone();
    EXPECT_EQ(again, clone);
    EXPECT_TRUE(again->Owner().ActiveSelf());
    // OnClone runs for a reused row just as for a new copy, so it is the place to reset state left
    // from the last use.
    EXPECT_EQ(again->clones, 2);
    EXPECT_EQ(again->unclones, 1);
    EXPECT_TRUE(row->poolClones.empty());
    EXPECT_NE(row->Clone(), clone) << "with the pool empty a new copy is made";
}

TEST_F(PrototypeTest, UncloneOnTheTemplateDoesNothing) {
    // A template parked in its own pool would later be handed out as one of its clones.
    row->Unclone();
    EXPECT_TRUE(row->poolClones.empty());
    EXPECT_EQ(row->unclones, 0);
}

TEST_F(PrototypeTest, ACloneOfACloneIsANewCopyParkedWithTheRootTemplate) {
    Row* first = row->Clone();
    Row* second = first->Clone();
    EXPECT_NE(second, first);
    // clonedFrom is the row that was copied, while Original() leads up to the root template.
    // Parking goes by the root, which leaves the pool of the row in between empty.
    EXPECT_EQ(second->clonedFrom.Get(), first);
    EXPECT_EQ(second->Original(), row);
    second->Unclone();
    EXPECT_TRUE(first->poolClones.empty());
    ASSERT_EQ(row->poolClones.size(), 1u);
    EXPECT_TRUE(row->poolClones[0].Is(second));
}

TEST_F(PrototypeTest, DestroyingTheTemplateDestroysItsParkedClonesButNotThoseInUse) {
    Row* parked = row->Clone();
    Row* inUse = row->Clone();
    parked->Unclone();
    // Held as weak handles because plain pointers could not be asked after the objects are gone. A
    // clone in use belongs to whoever asked for it, so it must survive the template.
    Weak<SceneObject> parkedObject(&parked->Owner()), inUseObject(&inUse->Owner());
    w->Destroy(&row->Owner());
    w.Step();
    EXPECT_FALSE(parkedObject.Exists());
    EXPECT_TRUE(inUseObject.Exists());
}
