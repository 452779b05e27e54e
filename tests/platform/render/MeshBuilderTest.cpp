/*
 * Checks the geometry that BuildPrimitive, BuildMesh and MeshData::Morphed produce, read as plain
 * triangle lists in which three consecutive vertices make one face. SignedVolume condenses such a
 * list into one number that reacts to holes, reversed winding and wrong scale, and it serves the
 * tests of primitives, assembled parts and morphed shapes alike. Bounds are compared beside it,
 * because a mesh can hold the right volume and still sit in the wrong place.
 */
#include "platform/render/MeshBuilder.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Engine;

namespace {

constexpr double kPi = 3.14159265358979;

// The volume a closed mesh encloses, from the divergence theorem: positive only when every triangle
// winds outwards, and right only when the surface has no holes.
double SignedVolume(const MeshData& m) {
    // Each term is six times the signed volume of the tetrahedron between the origin and one
    // triangle. What lies outside the surface is added by some faces and taken away by others, so
    // the origin need not be inside the mesh.
    double v = 0;
    // The loop reads i + 1 and i + 2, so the vertex count must be a multiple of three.
    for (std::size_t i = 0; i < m.vertices.size(); i += 3)
        v += glm::dot(m.vertices[i].position,
                      glm::cross(m.vertices[i + 1].position, m.vertices[i + 2].position));
    return v / 6.0;
}

} // namespace

TEST(MeshBuilder, EveryClosedPrimitiveWindsOutwardsAndFillsItsUnitSize) {
    struct Case {
        PrimitiveShape shape;
        double volume;    // of the true shape; the low-poly one is a little smaller
        double tolerance; // relative
        Vector3 size;
    };
    // The distance from the torus centre to the tube's middle is 0.375 and the tube's own radius
    // 0.125: together 0.5, hence a width of 1 and a height of 0.25. The volume is about 0.116.
    const double tube = 0.125, ring = 0.375;
    // The capsule is a cylinder of radius 0.25 and height 0.5 plus two half spheres of the same
    // radius: 0.098 + 0.065 = 0.164.
    const Case cases[] = {
        {PrimitiveShape::Box, 1.0, 1e-6, {1, 1, 1}},
        {PrimitiveShape::Sphere, kPi / 6, 0.08, {1, 1, 1}},
        {PrimitiveShape::Capsule, kPi * 0.0625 * 0.5 + 4.0 / 3 * kPi * 0.015625, 0.08, {0.5, 1, 0.5}},
        {PrimitiveShape::Cylinder, kPi * 0.25, 0.05, {1, 1, 1}},
        {PrimitiveShape::Cone, kPi * 0.25 / 3, 0.05, {1, 1, 1}},
        {PrimitiveShape::Torus, 2 * kPi * kPi * ring * tube * tube, 0.15, {1, 0.25, 1}},
    };
    for (const Case& c : cases) {
        const MeshData m = BuildPrimitive(c.shape);
        ASSERT_EQ(m.vertices.size() % 3, 0u);
        const double v = SignedVolume(m);
        EXPECT_GT(v, 0) << static_cast<int>(c.shape);
        // The tolerance is scaled by the volume: for the sphere 0.5236 * 0.08 allows a difference
        // of about 0.042.
        EXPECT_NEAR(v, c.volume, c.volume * c.tolerance) << static_cast<int>(c.shape);
        const Vector3 size = m.boundsMax - m.boundsMin;
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(size[k], c.size[k], 0.03) << static_cast<int>(c.shape) << " axis " << k;
        // Each face's normal is its own geometric normal, so lighting follows the facets.
        for (std::size_t i = 0; i < m.vertices.size(); i += 3) {
            // The cross product of two edges follows the winding, so a reversed triangle gives -1
            // below. A triangle without area normalizes to NaN, which fails the comparison too.
            const Vector3 n = glm::normalize(glm::cross(m.vertices[i + 1].position - m.vertices[i].position,
                                                        m.vertices[i + 2].position - m.vertices[i].position));
            ASSERT_NEAR(glm::dot(n, m.vertices[i].normal), 1.0f, 1e-4f);
        }
    }
}

TEST(MeshBuilder, APlaneIsOneUnitSquareFacingUp) {
    const MeshData m = BuildPrimitive(PrimitiveShape::Plane);
    // A plane encloses nothing, so it is checked by its triangles, normals and extent and not by
    // volume.
    ASSERT_EQ(m.TriangleCount(), 2u);
    for (const MeshVertex& v : m.vertices) {
        EXPECT_FLOAT_EQ(v.position.y, 0);
        EXPECT_FLOAT_EQ(v.normal.y, 1);
    }
    EXPECT_FLOAT_EQ(m.boundsMax.x - m.boundsMin.x, 1);
    EXPECT_FLOAT_EQ(m.boundsMax.z - m.boundsMin.z, 1);
}

TEST(MeshBuilder, PartsArePlacedColouredAndStayOutwardUnderAMirroringScale) {
    MeshPart body{PrimitiveShape::Box, {0, 1, 0}, {0, 0, 0}, {2, 1, 1}, {0.5f, 0.3f, 0.1f, 1}};
    // The negative x scale mirrors the cylinder, which would turn its triangles inwards unless
    // BuildMesh restores their order. The turn about z lays its axis along x, where half its
    // height, 0.5 * 0.2 = 0.1, is added to the position 1.
    MeshPart wheel{PrimitiveShape::Cylinder, {1, 0, 0}, {0, 0, 90}, {-1, 0.2f, 1}, {0.1f, 0.1f, 0.1f, 1}};
    // With parts given, the Sphere argument adds no vertices: the count below is the box and the
    // cylinder alone.
    const MeshData m = BuildMesh(PrimitiveShape::Sphere, {body, wheel}, {});
    const MeshData box = BuildPrimitive(PrimitiveShape::Box),
                   cylinder = BuildPrimitive(PrimitiveShape::Cylinder);
    ASSERT_EQ(m.vertices.size(), box.vertices.size() + cylinder.vertices.size());
    // Volume grows by the product of the scales without their signs: 2 * 1 * 1 for the box, 1 *
    // 0.2 * 1 for the cylinder. Using the cylinder's measured volume keeps its flat facets out of
    // the error, so the tolerance can be tight.
    EXPECT_NEAR(SignedVolume(m), 2.0 + SignedVolume(cylinder) * 0.2, 1e-3);
    EXPECT_EQ(m.vertices.front().color, body.color);
    EXPECT_EQ(m.vertices.back().color, wheel.color);
    // The body spans x -1..1 at y 0.5..1.5; the wheel, turned onto its side, reaches x 1.1.
    EXPECT_NEAR(m.boundsMin.x, -1, 1e-5);
    EXPECT_NEAR(m.boundsMax.x, 1.1, 1e-5);
    EXPECT_NEAR(m.boundsMax.y, 1.5, 1e-5);
}

TEST(MeshBuilder, BlendShapesMoveTheVerticesAboveTheirHeightByTheirWeight) {
    // The box has its corners at y -0.5 and 0.5, so a threshold of 0.25 lets only the top ones
    // rise.
    BlendShape rise{"Rise", {0, 1, 0}, {1, 1, 1}, 0.25f, 0};
    // The threshold lies far below the box, so this shape takes hold of all its vertices and draws
    // them to the origin.
    BlendShape shrink{"Shrink", {0, 0, 0}, {0, 0, 0}, -1e9f, 0};
    const MeshData m = BuildMesh(PrimitiveShape::Box, {}, {rise, shrink});
    ASSERT_EQ(m.shapeOffsets.size(), 2u);
    struct Case {
        std::vector<float> weights;
        float top, bottom, width;
    };
    const Case cases[] = {
        {{0, 0}, 0.5f, -0.5f, 1},
        {{100, 0}, 1.5f, -0.5f, 1},
        {{50, 0}, 1.0f, -0.5f, 1},
        {{250, 0}, 1.5f, -0.5f, 1}, // weights stop at 100
        {{0, 100}, 0, 0, 0},        // squashed to a point
        {{0, 50}, 0.25f, -0.25f, 0.5f},
    };
    for (const Case& c : cases) {
        // Morphed returns a new mesh and leaves m alone, so the cases start from the same rest
        // shape. Half of Rise lifts the top from 0.5 to 0.5 + 0.5 * 1 = 1.0.
        const MeshData morphed = m.Morphed(c.weights);
        EXPECT_NEAR(morphed.boundsMax.y, c.top, 1e-5) << c.weights[0] << "," << c.weights[1];
        EXPECT_NEAR(morphed.boundsMin.y, c.bottom, 1e-5) << c.weights[0] << "," << c.weights[1];
        EXPECT_NEAR(morphed.boundsMax.x - morphed.boundsMin.x, c.width, 1e-5);
    }
    // A risen box is still closed and outward, with its side faces' normals still sideways.
    const MeshData risen = m.Morphed({100, 0});
    // The box now reaches from -0.5 to 1.5 over a 1 by 1 base, which makes 2.
    EXPECT_NEAR(SignedVolume(risen), 2.0, 1e-4);
    for (const MeshVertex& v : risen.vertices)
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
}
