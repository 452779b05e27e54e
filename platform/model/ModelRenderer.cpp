/*
 * Builds a tree of scene objects from a model's nodes on Awake, then moves that tree while a clip
 * plays. Build fills nodes_ by node index, and Pose writes transforms back through the same
 * indices. Update picks a clip from the animator's parameters, advances time_ and hands over to
 * Pose. If loading fails, loaded_ stays null, and both Update and NodeObject return early on that.
 */
#include "platform/model/ModelRenderer.h"

#include "platform/base/Log.h"
#include "platform/model/ModelCache.h"
#include "platform/reflection/ReadCheck.h"
#include "platform/reflection/Reflection.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"

#include <cmath>
#include <functional>

namespace Engine {

void ModelClipRule::Bind(TypeBuilder<ModelClipRule>& b) {
    b.Field("clip", &ModelClipRule::clip)
        .Field("when", &ModelClipRule::when)
        .Field("unless", &ModelClipRule::unless);
}

void ModelRenderer::Bind(TypeBuilder<ModelRenderer>& b) {
    // Before any field: the attribute is the type's.
    b.Attribute(ReadCheck{[](Object& o, ReadContext& ctx) { static_cast<ModelRenderer&>(o).Validate(ctx); }});
    b.Field("model", &ModelRenderer::model)
        .Required()
        .Field("color", &ModelRenderer::color)
        .Field("material", &ModelRenderer::material)
        .Field("blobShadow", &ModelRenderer::blobShadow)
        .Field("shadowSize", &ModelRenderer::shadowSize)
        .Field("animator", &ModelRenderer::animator)
        .Field("clips", &ModelRenderer::clips)
        .Field("defaultClip", &ModelRenderer::defaultClip);
}

void ModelRenderer::Validate(ReadContext& ctx) {
    if (ctx.assets.empty()) return;
    FieldScope scope(ctx, "model");
    Model m;
    std::string error;
    if (!ModelCache::Read(ctx.assets, model, m, error)) ctx.Error(error);
}

void ModelRenderer::Awake() {
    Build();
}

void ModelRenderer::Build() {
    std::string error;
    loaded_ = ModelCache::Load(GetWorld(), model, error);
    if (!loaded_) {
        Debug::LogError("ModelRenderer on '" + Owner().Path() + "': " + error, this);
        return;
    }
    const Model& m = *loaded_;
    const std::uint64_t fileKey = std::hash<std::string>{}(m.file);
    // Sized before any object is made, since make writes by index. A node that no root leads to
    // keeps an empty entry, and NodeObject gives null for it.
    nodes_.assign(m.nodes.size(), Weak<SceneObject>());
    bool shadowPlaced = false;
    // Makes the parent before its children, so each child has an object to hang from. It is a
    // std::function because it calls itself.
    std::function<void(int, SceneObject*)> make = [&](int index, SceneObject* parent) {
        const ModelNode& node = m.nodes[static_cast<std::size_t>(index)];
        SceneObject* o = GetWorld().CreateObject(node.name, parent, Owner().GetScene());
        o->SetLayer(Owner().Layer());
        Transform& t = o->GetTransform();
        t.SetLocalPosition(node.translation);
        t.SetLocalRotation(node.rotation);
        t.SetLocalScale(node.scale);
        nodes_[static_cast<std::size_t>(index)] = o;
        if (node.mesh >= 0) {
            const ModelMesh& mesh = m.meshes[static_cast<std::size_t>(node.mesh)];
            auto* r = o->AddComponent<MeshRenderer>();
            r->color = color;
            r->material = material;
            for (std::size_t k = 0; k < mesh.shapeNames.size(); ++k) {
                BlendShape s;
                s.name = mesh.shapeNames[k];
                s.weight = mesh.shapeWeights[k];
                r->blendShapes.push_back(s);
            }
            r->SetSourceMesh(mesh.data, fileKey * 1099511628211ull + static_cast<std::uint64_t>(node.mesh));
            // The first mesh here is the first one met going down from the roots, which need not
            // be mesh 0 of the file.
            if (blobShadow && !shadowPlaced) {
                r->blobShadow = true;
                r->shadowSize = shadowSize;
                shadowPlaced = true;
            }
        }
        for (int c : node.children)
            make(c, o);
    };
    for (int root : m.roots)
        make(root, &Owner());
}

SceneObject* ModelRenderer::NodeObject(const std::string& node) const {
    if (!loaded_) return nullptr;
    const int i = loaded_->NodeIndex(node);
    return i < 0 ? nullptr : nodes_[static_cast<std::size_t>(i)].Get();
}

MeshRenderer* ModelRenderer::NodeRenderer(const std::string& node) const {
    SceneObject* o = NodeObject(node);
    return o ? o->GetComponent<MeshRenderer>() : nullptr;
}

// Rules are tried in list order, so specific ones belong before general ones: with "run" when
// moving, then "idle" with no conditions, a true moving gives "run" and a false one "idle". A rule
// with no conditions holds whenever there is an animator; without one, the rules are skipped.
std::string ModelRenderer::PickClip(const AnimationController* a) const {
    if (a) {
        for (const ModelClipRule& rule : clips) {
            bool holds = true;
            for (const std::string& p : rule.when)
                holds = holds && a->GetBool(p);
            for (const std::string& p : rule.unless)
                holds = holds && !a->GetBool(p);
            if (holds) return rule.clip;
        }
    }
    return defaultClip;
}

void ModelRenderer::Update() {
    if (!loaded_ || loaded_->clips.empty()) return;
    const AnimationController* a = animator.Get();
    if (!a) {
        // Looked up anew each frame while the field is empty, so an animator added later is still
        // found.
        for (SceneObject* o = &Owner(); o && !a; o = o->Parent())
            a = o->GetComponent<AnimationController>();
    }
    const std::string pick = PickClip(a);
    if (pick != current_) {
        // Stored even when the model lacks the clip, so the warning comes once per change of pick
        // and not every frame.
        current_ = pick;
        clipIndex_ = loaded_->ClipIndex(pick);
        time_ = 0;
        if (!pick.empty() && clipIndex_ < 0)
            Debug::LogWarning("ModelRenderer on '" + Owner().Path() + "': " + loaded_->file +
                                  " has no clip '" + pick + "'",
                              this);
        else
            Debug::Log("ModelRenderer on '" + Owner().Path() + "': clip " + (pick.empty() ? "(none)" : pick),
                       this);
        // Puts the nodes back at rest once, on the change. Later frames return just below and
        // leave the transforms alone.
        if (clipIndex_ < 0) Pose(-1);
    }
    if (clipIndex_ < 0) return;
    const ModelClip& clip = loaded_->clips[static_cast<std::size_t>(clipIndex_)];
    const float speed = a ? a->speed : 1.0f;
    time_ += GetWorld().GetClock().DeltaTime() * speed;
    // Loops the time: 2.3 s into a 2 s clip becomes 0.3. A negative speed stops at 0 instead of
    // wrapping to the end, and a clip of zero length skips fmod, which would give NaN.
    if (clip.duration > 0) time_ = std::fmod(std::max(time_, 0.0f), clip.duration);
    Pose(clipIndex_);
}

void ModelRenderer::Pose(int clip) {
    // Starting from the rest poses means that whatever Sample leaves untouched goes back to rest,
    // with nothing left over from the previous clip.
    std::vector<NodePose> poses = loaded_->RestPoses();
    if (clip >= 0) loaded_->clips[static_cast<std::size_t>(clip)].Sample(time_, poses);
    for (std::size_t i = 0; i < poses.size(); ++i) {
        // The references are weak, so an object destroyed since Build is passed over.
        SceneObject* o = nodes_[i].Get();
        if (!o) continue;
        Transform& t = o->GetTransform();
        t.SetLocalPosition(poses[i].translation);
        t.SetLocalRotation(poses[i].rotation);
        t.SetLocalScale(poses[i].scale);
    }
}

} // namespace Engine
