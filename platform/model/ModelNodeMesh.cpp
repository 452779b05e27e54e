/*
 * Swaps what a MeshRenderer draws for the mesh of one named model node. Validate checks the file
 * and the node while a scene is being read and reports through the context. Awake makes the same
 * checks again on the cached model, and changes the renderer only once they have all passed, so a
 * failure leaves its shape and parts as they were.
 */
#include "platform/model/ModelNodeMesh.h"

#include "platform/base/Log.h"
#include "platform/model/ModelCache.h"
#include "platform/reflection/ReadCheck.h"
#include "platform/reflection/Reflection.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/SceneObject.h"

#include <functional>

namespace Engine {

void ModelNodeMesh::Bind(TypeBuilder<ModelNodeMesh>& b) {
    // Before any field: the attribute is the type's.
    b.Attribute(ReadCheck{[](Object& o, ReadContext& ctx) { static_cast<ModelNodeMesh&>(o).Validate(ctx); }});
    b.Field("model", &ModelNodeMesh::model).Required().Field("node", &ModelNodeMesh::node).Required();
}

void ModelNodeMesh::Validate(ReadContext& ctx) {
    // A context with no assets path gives nowhere to look, so both fields go unchecked here.
    if (ctx.assets.empty()) return;
    Model m;
    std::string error;
    {
        FieldScope scope(ctx, "model");
        if (!ModelCache::Read(ctx.assets, model, m, error)) {
            ctx.Error(error);
            return;
        }
    }
    // The scope for "model" has closed by now, so these errors are reported under "node" alone.
    FieldScope scope(ctx, "node");
    const int index = m.NodeIndex(node);
    if (index < 0)
        ctx.Error(model + ": no node '" + node + "'");
    else if (m.nodes[static_cast<std::size_t>(index)].mesh < 0)
        ctx.Error(model + ": node '" + node + "' has no mesh");
}

void ModelNodeMesh::Awake() {
    const std::string where = "ModelNodeMesh on '" + Owner().Path() + "': ";
    MeshRenderer* renderer = Owner().GetComponent<MeshRenderer>();
    if (!renderer) {
        Debug::LogError(where + "no MeshRenderer on the object to draw " + model + " node '" + node + "'",
                        this);
        return;
    }
    std::string error;
    const std::shared_ptr<const Model> m = ModelCache::Load(GetWorld(), model, error);
    if (!m) {
        Debug::LogError(where + error, this);
        return;
    }
    const int index = m->NodeIndex(node);
    if (index < 0 || m->nodes[static_cast<std::size_t>(index)].mesh < 0) {
        Debug::LogError(where + m->file + ": " +
                            (index < 0 ? "no node '" + node + "'" : "node '" + node + "' has no mesh"),
                        this);
        return;
    }
    const int meshIndex = m->nodes[static_cast<std::size_t>(index)].mesh;
    const auto& mesh = m->meshes[static_cast<std::size_t>(meshIndex)];
    // The renderer's weights carry over, by name or else by place: the game may have set them first.
    std::vector<BlendShape> shapes;
    // The new list is built apart because the old one is still being read. If the renderer holds
    // one shape A at 30 and the mesh has X and Y, X finds no name match and takes 30 from place 0,
    // while Y at place 1 is past the end and takes the mesh's own weight.
    for (std::size_t k = 0; k < mesh.shapeNames.size(); ++k) {
        BlendShape s;
        s.name = mesh.shapeNames[k];
        const int old = renderer->BlendShapeIndex(s.name);
        const int at = old >= 0 ? old : static_cast<int>(k);
        s.weight = at < static_cast<int>(renderer->blendShapes.size()) ? renderer->GetBlendShapeWeight(at)
                                                                       : mesh.shapeWeights[k];
        shapes.push_back(s);
    }
    renderer->blendShapes = std::move(shapes);
    renderer->parts.clear();
    // ModelRenderer::Build forms its key the same way, so one mesh of one file has the same key in
    // both; change them together.
    renderer->SetSourceMesh(mesh.data, std::hash<std::string>{}(m->file) * 1099511628211ull +
                                           static_cast<std::uint64_t>(meshIndex));
}

} // namespace Engine
