#pragma once
// One node's mesh of a model, drawn by the mesh renderer on the same object in place of its shape
// and parts: for a mesh that game code holds by reference (a station's heap of dirt, its molten
// gold) and morphs through its blend shapes, which become the node's morph targets by name. The
// renderer's colour, material and shadow stay its own. A missing file or node is an error naming
// both that refuses the scene or template file; one made in code logs it and keeps its own shape.
#include "platform/reflection/Binding.h"
#include "platform/runtime/Component.h"

#include <string>

namespace Engine {

class ReadContext;

class ModelNodeMesh : public Component {
public:
    static void Bind(TypeBuilder<ModelNodeMesh>& b);
    std::string model; // a file under assets/, as a ModelRenderer's
    std::string node;  // the node whose mesh is drawn

    // Run by the scene reader (a ReadCheck): the file, and the node, must be there.
    void Validate(ReadContext& ctx);
    void Awake() override;
};

} // namespace Engine
