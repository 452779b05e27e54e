#pragma once
// The scene's sun: light of `color` x `intensity` travelling along its object's forward axis, plus
// an ambient light on every side. The first enabled one on an active object lights the scene; a
// scene without one gets the default sun (from above, behind and left of a camera looking along +z)
// and ambient. Blob shadows fall on the ground plane at `groundHeight`, `shadowStrength` dark at
// their centre.
#include "platform/reflection/Binding.h"
#include "platform/runtime/Component.h"

namespace Engine {

class DirectionalLight : public Component {
public:
    Color color{1.0f, 0.96f, 0.88f, 1};
    float intensity = 1;
    Color ambientColor{0.62f, 0.6f, 0.62f, 1};
    float groundHeight = 0;
    float shadowStrength = 0.45f;

    static void Bind(TypeBuilder<DirectionalLight>& b);

    // The light in effect: the first active one, else none (the defaults then apply).
    static DirectionalLight* Current();
    // The default sun's direction of travel when no light is in the scene.
    static Vector3 DefaultDirection();
    // Where the light travels, normalised.
    Vector3 Direction() const;
};

} // namespace Engine
