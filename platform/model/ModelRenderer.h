#pragma once
// Shows a glTF model under its object: each node of the model becomes a child object (named as the
// node, placed at its rest pose) with a mesh renderer for its mesh, whose blend shapes are the
// mesh's morph targets. The clips move the nodes: each frame the first rule whose conditions hold
// on the animator's parameters picks the clip, which loops at the animator's speed; with no rule
// that holds, `defaultClip` plays (none: the nodes keep their rest poses). A model file that is
// missing or malformed refuses the scene or template file naming it, with an error naming the
// file and the node at fault; one made in code logs that error and shows nothing.
#include "platform/animation/AnimationController.h"
#include "platform/base/Object.h"
#include "platform/model/Model.h"
#include "platform/reflection/Binding.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {

class ReadContext;

// Plays `clip` while every bool parameter in `when` is true and every one in `unless` is false.
struct ModelClipRule {
    std::string clip;
    std::vector<std::string> when;
    std::vector<std::string> unless;

    static void Bind(TypeBuilder<ModelClipRule>& b);
};

class ModelRenderer : public Component {
public:
    static void Bind(TypeBuilder<ModelRenderer>& b);

    std::string model; // a .glb file under assets/, e.g. "models/Prospector.glb"
    Color color{1, 1, 1, 1};
    MeshRenderer::Material material = MeshRenderer::Material::Lit;
    bool blobShadow = false; // under the model's first mesh
    float shadowSize = 0;
    Weak<AnimationController> animator; // none: the nearest one on this object or a parent
    std::vector<ModelClipRule> clips;
    std::string defaultClip;

    // Run by the scene reader (a ReadCheck): the file, and the node, must be there.
    void Validate(ReadContext& ctx);
    void Awake() override;
    void Update() override;

    // The clip playing, empty for none.
    const std::string& CurrentClip() const { return current_; }
    float ClipTime() const { return time_; }
    const Model* LoadedModel() const { return loaded_.get(); }
    // The object made for the node of that name, null when there is none.
    SceneObject* NodeObject(const std::string& node) const;
    MeshRenderer* NodeRenderer(const std::string& node) const;

private:
    void Build();
    std::string PickClip(const AnimationController* a) const;
    void Pose(int clip);

    std::shared_ptr<const Model> loaded_;
    std::vector<Weak<SceneObject>> nodes_; // by node index
    std::string current_;
    int clipIndex_ = -1;
    float time_ = 0;
};

} // namespace Engine
