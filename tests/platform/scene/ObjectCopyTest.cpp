/*
 * Copies a small object tree and checks that the copy is complete before it wakes. Registered
 * fields are carried over, and references between members of the tree are turned to their
 * counterparts in the copy. Lamp makes this visible by saving in Awake what its fields held at
 * that moment.
 */
#include "tests/support/TestWorld.h"

#include "platform/base/Log.h"
#include "platform/reflection/Reflection.h"
#include "platform/scene/ObjectCopy.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Engine::Testing;

namespace {

// Remembers, on waking, what its fields said.
struct Lamp : Component {
    int brightness = 0;
    Weak<Lamp> partner;
    std::vector<Weak<SceneObject>> wires;
    // Stays at -1 until Awake runs, which tells a lamp that never woke from one that woke with
    // brightness 0.
    int brightnessOnAwake = -1;
    Lamp* partnerOnAwake = nullptr;
    void Awake() override {
        brightnessOnAwake = brightness;
        partnerOnAwake = partner.Get();
    }
};
// Has no entry in the Registry, so the copy leaves it out and reports an error.
struct Unregistered : Component {};

} // namespace

TEST(ObjectCopy, ACopyWakesWithItsFieldsAndReferencesIntoTheTreeTurnedToTheCopy) {
    Registry& r = Registry::Get();
    r.Component<Lamp>("Lamp", "Tests.Lamp")
        .Field("brightness", &Lamp::brightness)
        .Field("partner", &Lamp::partner)
        .Field("wires", &Lamp::wires);
    TestWorld w;
    SceneObject* outside = w.Create("Outside");
    SceneObject* root = w.Create("Root");
    root->SetTag("Player");
    root->GetTransform().SetLocalPosition({1, 2, 3});
    SceneObject* child = w.Create("Child", root);
    // Deactivated before its lamp is added, so neither this lamp nor its copy wakes.
    child->SetActive(false);
    Lamp* a = root->AddComponent<Lamp>();
    Lamp* b = child->AddComponent<Lamp>();
    root->AddComponent<Unregistered>();
    // The original woke inside AddComponent with brightness still 0, so a 7 seen during the copy's
    // Awake must come from the copying.
    a->brightness = 7;
    a->partner.Reset(b);
    // One reference into the tree and one out of it, to cover both rules for references.
    a->wires = {Weak<SceneObject>(child), Weak<SceneObject>(outside)};
    b->partner.Reset(a);

    std::vector<std::string> errors;
    // Listens during the copy alone and is removed right after it, since the lambda writes to a
    // local vector.
    const ListenerId listening =
        Debug::OnMessage().Add([&](const std::string& text, const std::string&, LogType type) {
            if (type == LogType::Error) errors.push_back(text);
        });
    ObjectCopy copy = CopyObject(*root, nullptr, w.scene());
    Debug::OnMessage().Remove(listening);
    ASSERT_NE(copy.root, nullptr);
    EXPECT_EQ(copy.root->Name(), "Root");
    EXPECT_EQ(copy.root->Tag(), "Player");
    EXPECT_EQ(copy.root->GetTransform().LocalPosition(), Vector3(1, 2, 3));
    // Of maps a component of the original to its counterpart in the copy.
    Lamp* a2 = copy.Of(a);
    Lamp* b2 = copy.Of(b);
    ASSERT_TRUE(a2 && b2);
    EXPECT_EQ(a2->brightnessOnAwake, 7) << "fields are copied before the copy wakes";
    EXPECT_EQ(a2->partnerOnAwake, b2) << "and references are already turned";
    EXPECT_EQ(a2->wires[0].Get(), &b2->Owner());
    EXPECT_EQ(a2->wires[1].Get(), outside) << "a reference out of the tree keeps its target";
    EXPECT_FALSE(b2->Owner().ActiveSelf());
    EXPECT_EQ(b2->brightnessOnAwake, -1) << "an inactive copy has not woken";
    EXPECT_EQ(copy.root->GetComponent<Unregistered>(), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Cannot copy the component"), std::string::npos) << errors[0];
    EXPECT_EQ(a->partner.Get(), b) << "the original is untouched";
}
