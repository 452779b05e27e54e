/*
 * Checks how references written in template and data asset files are resolved, and how bad ones
 * are refused. Files are written to a temporary directory and loaded through the world's
 * resources. References by id stay within one instantiated copy, while data assets may name other
 * assets and templates but no scene objects.
 */
#include "tests/platform/scene/SceneTestTypes.h"
#include "tests/support/TempAssets.h"
#include "tests/support/TestWorld.h"

#include "platform/runtime/Scene.h"
#include "platform/runtime/World.h"
#include "platform/scene/SceneLoader.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Engine::Testing;
using namespace SceneTests;

namespace {

class ResourceReferenceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The types must be registered before a file that names Widget or Payload is loaded.
        RegisterSceneTestTypes();
        // A cart whose root refers to its own wheel and to itself.
        assets.Write("templates/Cart.json", R"({"name": "Cart", "id": "cart",
          "components": [{"type": "Widget", "fields": {"buddy": {"ref": "wheel", "component": "Widget"},
                                                       "target": {"ref": "cart"}}}],
          "children": [{"name": "Wheel", "id": "wheel", "components": [{"type": "Widget", "fields": {"count": 4}}]}]})");
        assets.Write("resources/Gold.json", R"({"type": "Payload", "fields": {"value": 42}})");
        world = std::make_unique<TestWorld>(assets.Root());
        // The returned loader is not needed here; the call is made for its effect on the world
        // before the tests load anything.
        SceneLoader::Of(world->world());
    }

    TempAssets assets;
    // Declared after the directory, so it is destroyed first, while the files it was loaded from
    // still exist.
    std::unique_ptr<TestWorld> world;
};

TEST_F(ResourceReferenceTest, ReferencesInsideATemplateStayInsideEachCopy) {
    const ObjectTemplate* cart = world->world().Resources().LoadTemplate("Cart");
    ASSERT_NE(cart, nullptr);
    SceneObject* a = world->world().Instantiate(*cart, Vector3(5, 0, 0), IdentityRotation());
    // Without a position argument the copy takes its placement from the template. Both copies come
    // from one loaded template, so a reference resolved once and shared would fail for one of
    // them.
    SceneObject* b = world->world().Instantiate(*cart);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->GetTransform().Position(), Vector3(5, 0, 0));
    for (SceneObject* copy : {a, b}) {
        auto* root = copy->GetComponent<Widget>();
        SceneObject* wheel = copy->FindChild("Wheel");
        ASSERT_TRUE(root && wheel);
        EXPECT_EQ(root->buddy.Get(), wheel->GetComponent<Widget>());
        EXPECT_EQ(root->target.Get(), copy);
        EXPECT_EQ(wheel->GetComponent<Widget>()->count, 4);
    }
    EXPECT_NE(a->FindChild("Wheel"), b->FindChild("Wheel"));
}

TEST_F(ResourceReferenceTest, AMalformedTemplateIsRefusedWhenLoaded) {
    // The count field is an integer, so 1.5 is refused instead of being cut to 1. The fault sits
    // in a child, which shows that the whole tree is checked on loading and not first when a copy
    // is made.
    const auto file = assets.Write(
        "templates/Broken.json",
        R"({"name": "Broken", "children": [{"name": "Part", "components": [{"type": "Widget", "fields": {"count": 1.5}}]}]})");
    std::string error;
    EXPECT_EQ(world->world().Resources().LoadTemplate("Broken", &error), nullptr);
    EXPECT_NE(error.find(file.string() + ": Broken/Part: Widget.count: expected a whole number, found 1.5"),
              std::string::npos)
        << error;
}

TEST_F(ResourceReferenceTest, DataAssetFilesResolveAssetsAndTemplatesButNotSceneObjects) {
    assets.Write(
        "resources/Chain.json",
        R"({"type": "Payload", "fields": {"value": 1, "next": {"asset": "Gold"}, "spawn": {"template": "Cart"}}})");
    // Loading Chain also loads what it names: Gold comes from the fixture and brings the value 42.
    auto* chain = world->world().Resources().Load<Payload>("Chain");
    ASSERT_NE(chain, nullptr);
    ASSERT_NE(chain->next, nullptr);
    EXPECT_EQ(chain->next->value, 42);
    ASSERT_NE(chain->spawn, nullptr);
    EXPECT_EQ(chain->spawn->Name(), "Cart");

    // The name serves both as the file name and as the asset name, which is what lets the first
    // case refer to itself.
    struct Case {
        const char* name;
        const char* text;
        const char* message;
    } cases[] = {
        {"Self", R"({"type": "Payload", "fields": {"next": {"asset": "Self"}}})", "refers to itself"},
        {"Anchored", R"({"type": "Payload", "fields": {"anchor": {"ref": "spot"}}})",
         R"(anchor: a reference to the scene object "spot" cannot be resolved here)"},
        {"Spelled", R"({"type": "Payload", "fields": {"next": "Gold"}})",
         R"(next: expected {"asset": "<name>"} or null, found text ("Gold"))"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        assets.Write(std::string("resources/") + c.name + ".json", c.text);
        std::string error;
        // The self reference must end in an error, where following it blindly would load the same
        // file without end. The anchor fails because a data asset has no scene around it in which
        // to look up an id.
        EXPECT_EQ(world->world().Resources().LoadAsset(c.name, &error), nullptr);
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

} // namespace
