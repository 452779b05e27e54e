/*
 * Checks a MeshRenderer whose fields are filled from JSON through reflection or assigned directly.
 * GeometryKey follows the shape and the parts but neither tint nor blend weights, while MorphKey
 * follows the weights. Mesh answers for the fields and weights as they are at the call, with no
 * rebuild step in between.
 */
#include "tests/support/TestWorld.h"

#include "platform/reflection/Reflection.h"
#include "platform/runtime/SceneObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTypes.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Engine;
using namespace Engine::Testing;

TEST(MeshRenderer, ReadsItsLookFromSceneDataAndMorphsByNamedShape) {
    Registry& registry = Registry::Get();
    // The types must be registered before the lookup below, whose result is dereferenced.
    RegisterPlatformRenderTypes(registry);
    TestWorld w;
    auto* r = w.Create("Plate")->AddComponent<MeshRenderer>();
    ReadContext ctx;
    const Json fields = Json::parse(R"({
        "parts": [{"shape": "Cylinder", "scale": [1, 0.1, 1], "color": [0.5, 0.5, 0.5, 1]},
                  {"shape": "Sphere", "position": [0, 0.05, 0], "scale": [0.8, 0.2, 0.8], "color": [0.4, 0.3, 0.2, 1]}],
        "color": [1, 0.9, 0.8, 1], "material": "Unlit", "blobShadow": true,
        "blendShapes": [{"name": "Full", "offset": [0, 0.3, 0], "fromHeight": 0.06}]})");
    ASSERT_TRUE(ReadFields(*registry.Find<MeshRenderer>(), *r, fields, ctx)) << ctx.FirstError();
    EXPECT_EQ(r->parts.size(), 2u);
    EXPECT_EQ(r->material, MeshRenderer::Material::Unlit);
    EXPECT_TRUE(r->blobShadow);

    // The height is taken before a weight is set. The plate's top at 0.5 * 0.1 = 0.05 is under
    // fromHeight 0.06, the sphere's at about 0.05 + 0.5 * 0.2 = 0.15 is over it, so only the
    // sphere can raise the maximum by the full 0.3.
    const float flat = r->Mesh().boundsMax.y;
    const std::uint64_t geometry = r->GeometryKey(), morph = r->MorphKey();
    const int full = r->BlendShapeIndex("Full");
    ASSERT_EQ(full, 0);
    EXPECT_EQ(r->BlendShapeIndex("Empty"), -1);
    r->SetBlendShapeWeight(full, 140);
    EXPECT_FLOAT_EQ(r->GetBlendShapeWeight(full), 100);
    // NaN compares false with both ends of a range, so limiting the weight to 0..100 does not by
    // itself keep it out.
    r->SetBlendShapeWeight(full, std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(r->GetBlendShapeWeight(full), 100) << "a NaN weight is refused, the weight kept";
    r->SetBlendShapeWeight(5, 50); // no such shape: nothing happens
    EXPECT_FLOAT_EQ(r->GetBlendShapeWeight(5), 0);
    EXPECT_TRUE(r->IsMorphed());
    EXPECT_NEAR(r->Mesh().boundsMax.y, flat + 0.3f, 1e-5);
    EXPECT_EQ(r->GeometryKey(), geometry); // the same mesh, only morphed
    EXPECT_NE(r->MorphKey(), morph);
}

TEST(MeshRenderer, AlikeRenderersShareAKeyAndAChangedFieldRebuildsTheMesh) {
    TestWorld w;
    auto* a = w.Create("A")->AddComponent<MeshRenderer>();
    auto* b = w.Create("B")->AddComponent<MeshRenderer>();
    a->color = Color(1, 0, 0, 1); // tint is per copy: still the same mesh
    EXPECT_EQ(a->GeometryKey(), b->GeometryKey());
    EXPECT_FLOAT_EQ(a->Mesh().boundsMax.y, 0.5f);
    // Mesh has already been called on this renderer, so a mesh kept from that call must not be
    // returned after the shape changes.
    a->shape = PrimitiveShape::Plane;
    EXPECT_NE(a->GeometryKey(), b->GeometryKey());
    EXPECT_FLOAT_EQ(a->Mesh().boundsMax.y, 0);
    b->parts.push_back({PrimitiveShape::Box, {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {1, 1, 1, 1}});
    const std::uint64_t key = b->GeometryKey();
    // The edit goes through no setter and leaves the part count alone, so the key has to depend on
    // the parts' contents. The box then tops out at 1 + 0.5 = 1.5.
    b->parts[0].position.y = 1;
    EXPECT_NE(b->GeometryKey(), key);
    EXPECT_FLOAT_EQ(b->Mesh().boundsMax.y, 1.5f);
}
