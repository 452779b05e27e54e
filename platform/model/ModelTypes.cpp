/*
 * Registers the model types for reflection, after the render and animation types whose classes
 * their fields use.
 */
#include "platform/model/ModelTypes.h"

#include "platform/animation/AnimationTypes.h"
#include "platform/model/ModelNodeMesh.h"
#include "platform/model/ModelRenderer.h"
#include "platform/reflection/Reflection.h"
#include "platform/render/RenderTypes.h"

namespace Engine {

void RegisterPlatformModelTypes(Registry& r) {
    RegisterPlatformRenderTypes(r);
    RegisterPlatformAnimationTypes(r);
    // Bound ahead of ModelRenderer, whose clips field is a list of these records.
    ModelClipRule::Bind(r.Record<ModelClipRule>("ModelClipRule", "Engine.ModelClipRule"));
    ModelRenderer::Bind(r.Component<ModelRenderer>("ModelRenderer", "Engine.ModelRenderer"));
    ModelNodeMesh::Bind(r.Component<ModelNodeMesh>("ModelNodeMesh", "Engine.ModelNodeMesh"));
}

} // namespace Engine
