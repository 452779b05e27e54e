/*
 * Moves a simulated finger over a test world and checks which objects hear a press, drag or
 * release, and with what position and delta. Tests build a Field, add their own objects, step once
 * so that those take part, and then alternate touch calls with steps. A ContactProbe on the object
 * under test turns each call into text, so a gesture can be compared as one ordered list. The last
 * test uses no finger and checks the lookup from an object's name to its screen point.
 */
#include "tests/support/TestWorld.h"

#include "platform/camera/Camera.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/pointer/PointerContactReceiver.h"
#include "platform/pointer/PointerContacts.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerRaycaster.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;
using namespace Engine::Testing;

namespace {

// Records what it hears as "<hook> x,y dx,dy".
class ContactProbe : public Component, public PointerContactReceiver {
public:
    std::vector<std::string> heard;
    void OnPointerPress(const PointerContact& c) override { Note("Press", c); }
    void OnPointerDrag(const PointerContact& c) override { Note("Drag", c); }
    void OnPointerRelease(const PointerContact& c) override { Note("Release", c); }

private:
    void Note(const char* hook, const PointerContact& c) {
        // The casts cut fractions toward zero, so 310.4 is noted as 310 and a value just under 310
        // as 309.
        heard.push_back(std::string(hook) + " " + std::to_string(int(c.position.x)) + "," +
                        std::to_string(int(c.position.y)) + " " + std::to_string(int(c.delta.x)) + "," +
                        std::to_string(int(c.delta.y)));
    }
};

// A 540 x 1170 screen, a camera at (0, 0, -10) looking along +z, and a unit box at the origin: the
// screen's centre (270, 585) lies on the box.
struct Field {
    TestWorld w;
    SceneObject* box = nullptr;
    ContactProbe* probe = nullptr;
    // Half of the 540 x 1170 set in the constructor; change both together or the centre touches
    // leave the box.
    static constexpr float cx = 270, cy = 585;

    Field() {
        w->GetScreen().SetSize(540, 1170);
        w->AddSystem<UISystem>(w.world());
        EXPECT_TRUE(InstallPhysics(w.world()));
        // The result is dropped: the call is here for its effect on the world, ahead of the first
        // step.
        PointerContacts::Of(w.world());
        SceneObject* cam = w.Create("Main Camera");
        cam->SetTag(Camera::kMainCameraTag);
        cam->GetTransform().SetPosition({0, 0, -10});
        cam->AddComponent<Camera>();
        box = w.Create("Box");
        box->AddComponent<BoxCollider>();
        probe = box->AddComponent<ContactProbe>();
        // One frame runs before a test touches anything, so the box and camera are already in
        // place for the first ray.
        w.Step();
    }
};

} // namespace

TEST(PointerContacts, APressOnACollidersObjectIsFollowedByItsDragsAndItsRelease) {
    Field f;
    f.w.TouchDown({Field::cx, Field::cy});
    f.w.Step();
    f.w.Step(); // held still: no drag
    f.w.TouchMove({Field::cx + 40, Field::cy});
    f.w.Step();
    // x becomes 270 + 400 = 670, past the right edge of the 540 wide screen as well as off the
    // box.
    f.w.TouchMove({Field::cx + 400, Field::cy + 10}); // off the box: still its drag
    f.w.Step();
    f.w.TouchUp();
    f.w.Step(2);
    // A delta counts from the last report, not from the press: 670 - 310 = 360. The release
    // repeats the last position with a zero delta.
    const std::vector<std::string> expected{"Press 270,585 0,0", "Drag 310,585 40,0", "Drag 670,595 360,10",
                                            "Release 670,595 0,0"};
    EXPECT_EQ(f.probe->heard, expected);
}

TEST(PointerContacts, OnlyAFingerThatLandsOnTheObjectOutsideTheUiPressesIt) {
    struct Case {
        const char* name;
        bool uiOnTop;
        bool triggerInFront;
        Vector2 at;
        bool pressed;
    };
    const Case cases[] = {
        {"on the box", false, false, {Field::cx, Field::cy}, true},
        {"beside the box", false, false, {20, 20}, false},
        {"under a UI image", true, false, {Field::cx, Field::cy}, false},
        {"through a trigger volume in front of it", false, true, {Field::cx, Field::cy}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new Field for each case keeps a finger still held down in one case from reaching the
        // next.
        Field f;
        if (c.uiOnTop) {
            SceneObject* canvas = f.w.Create("Canvas");
            canvas->AddComponent<Canvas>();
            canvas->AddComponent<PointerRaycaster>();
            RectTransform::Of(*canvas);
            SceneObject* panel = f.w.Create("Panel", canvas);
            // No position is set, so the case relies on the panel's default placement covering the
            // screen centre.
            RectTransform::Of(*panel).SetSizeDelta({200, 200});
            panel->AddComponent<Image>();
        }
        if (c.triggerInFront) {
            SceneObject* zone = f.w.Create("Zone");
            // With a depth of 1 the zone spans z -3.5 to -2.5, between the camera at -10 and the
            // box's front face at -0.5, so the ray meets it first. Its own probe would take the
            // press if triggers counted as hits.
            zone->GetTransform().SetPosition({0, 0, -3});
            auto* trigger = zone->AddComponent<BoxCollider>();
            trigger->isTrigger = true;
            trigger->size = {4, 4, 1};
            zone->AddComponent<ContactProbe>();
        }
        f.w.Step();
        f.w.TouchDown(c.at);
        f.w.Step();
        EXPECT_EQ(!f.probe->heard.empty(), c.pressed);
        // Pressed is held against the box alone; for the unpressed cases the test does not fix
        // what it returns instead.
        EXPECT_EQ(PointerContacts::Of(f.w.world()).Pressed(0) == f.box, c.pressed);
    }
}

TEST(PointerContacts, ACollidersObjectWithoutReceiverPassesThePressToTheNearestObjectAboveThatHasOne) {
    Field f;
    // The box's receiver moves to a parent; a loose piece with its own collider lies on the box.
    SceneObject* sieve = f.w.Create("Sieve");
    auto* sieveProbe = sieve->AddComponent<ContactProbe>();
    SceneObject* dirt = f.w.Create("Dirt", sieve);
    // The sphere reaches from z -0.9 to -0.5, so the centre ray meets it before the box face at
    // -0.5. The box keeps its own probe, which would record a ray that missed the sphere.
    dirt->GetTransform().SetPosition({0, 0, -0.7f});
    dirt->AddComponent<SphereCollider>()->radius = 0.2f;
    f.w.Step();
    f.w.TouchDown({Field::cx, Field::cy});
    f.w.Step();
    f.w.TouchUp();
    f.w.Step(2);
    EXPECT_EQ(sieveProbe->heard, (std::vector<std::string>{"Press 270,585 0,0", "Release 270,585 0,0"}));
    EXPECT_TRUE(f.probe->heard.empty()) << "the dirt in front of the box takes the ray";
}

TEST(PointerContacts, AReceiverDestroyedByAPressHearsNothingMoreAndAVanishedFingerStillReleases) {
    Field f;
    SceneObject* other = f.w.Create("Other");
    other->GetTransform().SetPosition({3, 0, 0});
    other->AddComponent<BoxCollider>();
    auto* otherProbe = other->AddComponent<ContactProbe>();
    f.w.Step();

    f.w.TouchDown({Field::cx, Field::cy});
    f.w.Step();
    f.w->Destroy(f.box);
    // After this step f.probe points into a destroyed object and must not be read. The move and
    // lift that follow check that a gesture whose receiver is gone still runs through.
    f.w.Step();
    f.w.TouchMove({Field::cx + 10, Field::cy});
    f.w.Step();
    f.w.TouchUp();
    f.w.Step(2);

    // The screen point is computed because it depends on the camera's view. This box spans x 2.5
    // to 3.5, clear of where the first one stood.
    const Vector3 s = Camera::Main()->WorldToScreenPoint({3, 0, 0});
    f.w.TouchDown({s.x, s.y});
    f.w.Step();
    // The finger disappears without a TouchUp; the receiver must still get its release, or it
    // would stay pressed.
    f.w->GetInput().CancelAll();
    f.w.Step();
    ASSERT_EQ(otherProbe->heard.size(), 2u);
    // rfind with start 0 can match only at the beginning, so this is a "starts with" test.
    EXPECT_EQ(otherProbe->heard[0].rfind("Press", 0), 0u);
    EXPECT_EQ(otherProbe->heard[1].rfind("Release", 0), 0u);
}

TEST(PointerContacts, TheScreenPointOfAnObjectIsAUiCentreOrA3dPositionThroughTheMainCamera) {
    Field f;
    SceneObject* canvas = f.w.Create("Canvas");
    canvas->AddComponent<Canvas>();
    RectTransform::Of(*canvas);
    SceneObject* button = f.w.Create("Button", canvas);
    RectTransform& rt = RectTransform::Of(*button);
    // Anchors and pivot at the (0, 0) corner make the button cover x 10 to 110 and y 20 to 70, so
    // its centre is (60, 45).
    rt.SetAnchors({0, 0}, {0, 0});
    rt.SetPivot({0, 0});
    rt.SetSizeDelta({100, 50});
    rt.SetAnchoredPosition({10, 20});
    SceneObject* behind = f.w.Create("Behind");
    // The camera stands at z -10 and looks along +z, so z -20 has no point on the screen.
    behind->GetTransform().SetPosition({0, 0, -20});
    f.w.Step();

    Vector2 p;
    ASSERT_TRUE(PointerContacts::ScreenPointOf(f.w.world(), "Box", p));
    EXPECT_NEAR(p.x, Field::cx, 1e-3f);
    EXPECT_NEAR(p.y, Field::cy, 1e-3f);
    ASSERT_TRUE(PointerContacts::ScreenPointOf(f.w.world(), "Canvas/Button", p));
    EXPECT_NEAR(p.x, 60, 1e-3f);
    EXPECT_NEAR(p.y, 45, 1e-3f);
    EXPECT_FALSE(PointerContacts::ScreenPointOf(f.w.world(), "Behind", p)) << "behind the camera";
    EXPECT_FALSE(PointerContacts::ScreenPointOf(f.w.world(), "Nowhere", p));
    // No step follows, so the lookup has to notice the inactive object at once.
    f.box->SetActive(false);
    EXPECT_FALSE(PointerContacts::ScreenPointOf(f.w.world(), "Box", p)) << "inactive";
}
