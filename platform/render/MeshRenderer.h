#pragma once
// Draws a mesh made from data at its object's transform: one primitive, or a composite of parts,
// tinted by `color`, in one of three materials:
//   Lit          lit by the scene's directional light and ambient
//   Unlit        the colour exactly as authored
//   Transparent  lit, blended by the colour's alpha, drawn after everything opaque
// Renderers whose meshes are alike are drawn together, one instanced draw for all copies. Blend
// shapes morph the mesh by weights from 0 to 100. A blob shadow is a soft dark disc on the ground
// under the object; `flow` scrolls ripples across the surface (water), in world units per second.
#include "platform/reflection/Binding.h"
#include "platform/runtime/Component.h"
#include "platform/render/MeshBuilder.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class MeshRenderer : public Component {
public:
    enum class Material { Lit = 0, Unlit = 1, Transparent = 2 };

    PrimitiveShape shape = PrimitiveShape::Box; // used when `parts` is empty
    std::vector<MeshPart> parts;
    Color color{1, 1, 1, 1};
    Material material = Material::Lit;
    std::vector<BlendShape> blendShapes;
    bool blobShadow = false;
    float shadowSize = 0; // the disc's diameter; 0: the mesh's width on the ground
    Vector2 flow{0, 0};

    static void Bind(TypeBuilder<MeshRenderer>& b);
    static void Bind(TypeBuilder<Material>& b);

    // -1 when no blend shape has that name.
    int BlendShapeIndex(const std::string& name) const;
    // 0 for an index outside the list.
    float GetBlendShapeWeight(int index) const;
    // Clamped to 0..100; an index outside the list is ignored.
    void SetBlendShapeWeight(int index, float weight);

    // The mesh in the object's space, with the blend-shape weights applied; rebuilt when the fields
    // that shape it change.
    const MeshData& Mesh() const;
    // The same mesh built afresh at a level of detail, morphed by the weights.
    MeshData BuildMesh(MeshDetail detail) const;
    // Equal for renderers whose unmorphed meshes are equal (shape, parts and blend shapes).
    std::uint64_t GeometryKey() const;
    // Equal for renderers whose morphed meshes are equal: the geometry and the weights.
    std::uint64_t MorphKey() const;
    bool IsMorphed() const;

    // Draws `mesh` (made elsewhere: a model's node) instead of the shape and parts. Its shape
    // offsets are the blend shapes, in order: the list keeps their names and weights, and their
    // offset, scale and height fields are not used. `key` tells meshes apart (equal keys, equal
    // meshes); null goes back to the shape and parts.
    void SetSourceMesh(std::shared_ptr<const MeshData> mesh, std::uint64_t key);
    bool HasSourceMesh() const { return source_ != nullptr; }

private:
    std::shared_ptr<const MeshData> source_;
    std::uint64_t sourceKey_ = 0;
    struct Cache {
        std::uint64_t geometry = 0, morph = 0;
        bool built = false, morphBuilt = false;
        MeshData base, morphed;
    };
    mutable Cache cache_;
};

} // namespace Engine
