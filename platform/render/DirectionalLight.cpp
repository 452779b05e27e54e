/*
 * Exposes the light's fields to reflection and works out which light, and which direction, applies
 * to the current world.
 */
#include "platform/render/DirectionalLight.h"

#include "platform/reflection/Reflection.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"

namespace Engine {

void DirectionalLight::Bind(TypeBuilder<DirectionalLight>& b) {
    b.Field("color", &DirectionalLight::color)
        .Field("intensity", &DirectionalLight::intensity)
        .Field("ambientColor", &DirectionalLight::ambientColor)
        .Field("groundHeight", &DirectionalLight::groundHeight)
        .Field("shadowStrength", &DirectionalLight::shadowStrength);
}

// Searches afresh on each call and keeps no cache, so a light switched off since the last call is
// passed over.
DirectionalLight* DirectionalLight::Current() {
    World* world = World::Current();
    if (!world) return nullptr;
    for (DirectionalLight* l : world->FindAll<DirectionalLight>())
        if (l->IsActiveAndEnabled()) return l;
    return nullptr;
}

Vector3 DirectionalLight::DefaultDirection() {
    // Turns the +z axis by fixed angles; normalising removes the small length error of rounding.
    return glm::normalize(EulerToQuaternion(Vector3(50, 30, 0)) * Vector3(0, 0, 1));
}

Vector3 DirectionalLight::Direction() const {
    return glm::normalize(GetTransform().Forward());
}

} // namespace Engine
