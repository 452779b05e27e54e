#pragma once
// Meshes made from data: the primitives, composites of primitives with local placements, and blend
// shapes (vertex offsets that weights from 0 to 100 mix in). Every primitive fits the unit cube
// centred on its origin:
//   Box       1 x 1 x 1
//   Sphere    diameter 1
//   Capsule   height 1, diameter 0.5, standing on the y axis
//   Cylinder  height 1, diameter 1, standing on the y axis
//   Cone      base of diameter 1 at y = -0.5, tip at y = 0.5
//   Plane     1 x 1 in the x-z plane at y = 0, facing up (+y)
//   Torus     outer diameter 1, tube diameter 0.25, lying in the x-z plane
// Faces are flat-shaded (three vertices a triangle, each with the face's normal): the low-poly look.
// Triangles wind so that the cross product of their edges (b - a) x (c - a) points out of the shape.
#include "platform/base/Math.h"
#include "platform/reflection/Binding.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

enum class PrimitiveShape { Box = 0, Sphere = 1, Capsule = 2, Cylinder = 3, Cone = 4, Plane = 5, Torus = 6 };
void Bind(TypeBuilder<PrimitiveShape>& b);

// One primitive of a composite, placed in the mesh's own space and tinted by its colour.
struct MeshPart {
    PrimitiveShape shape = PrimitiveShape::Box;
    Vector3 position{0, 0, 0};
    Vector3 rotation{0, 0, 0}; // Euler angles, degrees
    Vector3 scale{1, 1, 1};
    Color color{1, 1, 1, 1};

    static void Bind(TypeBuilder<MeshPart>& b);
};

// A blend shape: at weight 100 every vertex at or above `fromHeight` (in the mesh's space) sits at
// position * scale + offset; below it the vertex stays. Weights in between mix linearly.
struct BlendShape {
    std::string name;
    Vector3 offset{0, 0, 0};
    Vector3 scale{1, 1, 1};
    float fromHeight = -1e9f;
    float weight = 0; // 0..100

    static void Bind(TypeBuilder<BlendShape>& b);
};

struct MeshVertex {
    Vector3 position;
    Vector3 normal;
    Color color;
};

struct MeshData {
    std::vector<MeshVertex> vertices; // three per triangle
    // Per blend shape, per vertex: the offset at weight 100.
    std::vector<std::vector<Vector3>> shapeOffsets;
    Vector3 boundsMin{0, 0, 0};
    Vector3 boundsMax{0, 0, 0};

    std::size_t TriangleCount() const { return vertices.size() / 3; }
    // The mesh with each shape's offsets mixed in by its weight (0..100, clamped), normals redone.
    MeshData Morphed(const std::vector<float>& weights) const;
    void ComputeBounds();
};

// How finely round shapes are cut: Coarse for copies that are small on screen.
enum class MeshDetail { Full, Coarse };

// A primitive at unit size, every vertex coloured `color`.
MeshData BuildPrimitive(PrimitiveShape shape, Color color = Color(1, 1, 1, 1),
                        MeshDetail detail = MeshDetail::Full);
// The parts placed and merged into one mesh (or `single` when there are no parts), with the offsets
// of the blend shapes.
MeshData BuildMesh(PrimitiveShape single, const std::vector<MeshPart>& parts,
                   const std::vector<BlendShape>& blendShapes, MeshDetail detail = MeshDetail::Full);

} // namespace Engine
