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
    r.Enum<PrimitiveShape>("PrimitiveShape", "Engine.PrimitiveShape")
        .Value("Box", PrimitiveShape::Box)
        .Value("Sphere", PrimitiveShape::Sphere)
        .Value("Capsule", PrimitiveShape::Capsule)
        .Value("Cylinder", PrimitiveShape::Cylinder)
        .Value("Cone", PrimitiveShape::Cone)
        .Value("Plane", PrimitiveShape::Plane)
        .Value("Torus", PrimitiveShape::Torus);
    r.Record<MeshPart>("MeshPart", "Engine.MeshPart")
        .Field("shape", &MeshPart::shape)
        .Field("position", &MeshPart::position)
        .Field("rotation", &MeshPart::rotation)
        .Field("scale", &MeshPart::scale)
        .Field("color", &MeshPart::color);
    r.Record<BlendShape>("BlendShape", "Engine.BlendShape")
        .Field("name", &BlendShape::name)
        .Field("offset", &BlendShape::offset)
        .Field("scale", &BlendShape::scale)
        .Field("fromHeight", &BlendShape::fromHeight)
        .Field("weight", &BlendShape::weight);
    r.Enum<MeshRenderer::Material>("MeshMaterial", "Engine.MeshRenderer.Material")
        .Value("Lit", MeshRenderer::Material::Lit)
        .Value("Unlit", MeshRenderer::Material::Unlit)
        .Value("Transparent", MeshRenderer::Material::Transparent);
    MeshRenderer::Bind(r.Component<MeshRenderer>("MeshRenderer", "Engine.MeshRenderer"));
    DirectionalLight::Bind(r.Component<DirectionalLight>("DirectionalLight", "Engine.DirectionalLight"));
    r.Enum<ParticleRenderer::Blend>("ParticleBlend", "Engine.ParticleRenderer.Blend")
        .Value("Alpha", ParticleRenderer::Blend::Alpha)
        .Value("Additive", ParticleRenderer::Blend::Additive);
    ParticleRenderer::Bind(r.Component<ParticleRenderer>("ParticleRenderer", "Engine.ParticleRenderer"));
}

} // namespace Engine
