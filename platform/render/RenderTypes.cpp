/*
 * Fills the registry with the types a scene is drawn from, handing each builder the registry makes
 * to the matching Bind function. Camera and UI types go in first. The material enum is registered
 * before the mesh renderer and the blend enum before the particle renderer, so each is known when
 * its component is bound.
 */
#include "platform/render/RenderTypes.h"

#include "platform/camera/CameraTypes.h"
#include "platform/reflection/Reflection.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleRenderer.h"
#include "platform/ui/UITypes.h"

namespace Engine {

void RegisterPlatformRenderTypes(Registry& r) {
    RegisterPlatformCameraTypes(r);
    RegisterPlatformUITypes(r);
    Bind(r.Enum<PrimitiveShape>("PrimitiveShape", "Engine.PrimitiveShape"));
    MeshPart::Bind(r.Record<MeshPart>("MeshPart", "Engine.MeshPart"));
    BlendShape::Bind(r.Record<BlendShape>("BlendShape", "Engine.BlendShape"));
    MeshRenderer::Bind(r.Enum<MeshRenderer::Material>("MeshMaterial", "Engine.MeshRenderer.Material"));
    MeshRenderer::Bind(r.Component<MeshRenderer>("MeshRenderer", "Engine.MeshRenderer"));
    DirectionalLight::Bind(r.Component<DirectionalLight>("DirectionalLight", "Engine.DirectionalLight"));
    ParticleRenderer::Bind(r.Enum<ParticleRenderer::Blend>("ParticleBlend", "Engine.ParticleRenderer.Blend"));
    ParticleRenderer::Bind(r.Component<ParticleRenderer>("ParticleRenderer", "Engine.ParticleRenderer"));
}

} // namespace Engine
