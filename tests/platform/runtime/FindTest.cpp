/*
 * Checks which components the world's queries by type return as objects are switched off,
 * destroyed or unloaded. Destroy and UnloadScene hide their objects from queries at once, before
 * the next Step, so several checks sit between the call and the Step. The second test follows an
 * object that is moved to the persistent scene and so outlives its level.
 */
#include "tests/support/TestWorld.h"

#include "platform/runtime/SceneObject.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Engine::Testing;

namespace {
struct Base : Component {};
struct Derived : Base {};
// Shares only Component with Base, so a query for Base that reached too far would return it.
struct Other : Component {};
} // namespace

TEST(Find, FirstLiveActiveComponentByTypeIncludingSubclasses) {
    TestWorld w;
    EXPECT_EQ(w->FindFirst<Base>(), nullptr);
    SceneObject* off = w.Create("off");
    off->SetActive(false);
    off->AddComponent<Base>();
    EXPECT_EQ(w->FindFirst<Base>(), nullptr) << "inactive objects are not found";
    // Passing true takes in components on inactive objects.
    EXPECT_EQ(w->FindAll<Base>(true).size(), 1u);

    // The subclass is created before the plain Base, so it has to be the first match.
    auto* derived = w.Create("d")->AddComponent<Derived>();
    auto* base = w.Create("b")->AddComponent<Base>();
    w.Create("o")->AddComponent<Other>();
    EXPECT_EQ(w->FindFirst<Base>(), derived) << "a subclass counts, and creation order decides";
    EXPECT_EQ(w->FindFirst<Derived>(), derived);
    EXPECT_EQ(w->FindAll<Base>().size(), 2u);

    w->Destroy(derived);
    EXPECT_EQ(w->FindFirst<Base>(), base) << "destroyed counts as gone at once";
    w.Step();
    EXPECT_EQ(w->FindFirst<Derived>(), nullptr);
    // A type first seen after the query was cached is still found.
    auto* late = w.Create("late")->AddComponent<Derived>();
    // The results keep creation order, so the newest component is last.
    EXPECT_EQ(w->FindAll<Base>().back(), late);
}

TEST(Find, KeptObjectsSurviveUnloadingTheirScene) {
    TestWorld w;
    Scene& level = w->CreateScene("Level");
    SceneObject* kept = w->CreateObject("kept", nullptr, &level);
    SceneObject* child = w->CreateObject("child", kept);
    child->AddComponent<Other>();
    SceneObject* gone = w->CreateObject("gone", nullptr, &level);
    gone->AddComponent<Base>();
    // Called on the child, this moves the root and with it the whole tree, which is why Other, on
    // the child, is still found after the unload.
    w->KeepAcrossLoads(child); // applies to its root
    EXPECT_EQ(kept->GetScene(), &w->PersistentScene());
    EXPECT_TRUE(kept->KeepAcrossLoads());
    w->UnloadScene(level);
    EXPECT_EQ(w->FindFirst<Base>(), nullptr) << "an unloading scene's objects are not found";
    w.Step();
    EXPECT_EQ(w->FindScene("Level"), nullptr);
    EXPECT_NE(w->FindFirst<Other>(), nullptr);
    EXPECT_EQ(w->FindFirst<Other>()->Owner().GetScene(), &w->PersistentScene());
}
