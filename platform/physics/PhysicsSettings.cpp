/*
 * Checks the physics settings as they are read and binds their fields for reflection. Validate
 * goes through the layers first, because the collision pairs refer to layers by name and are
 * checked against the names gathered there; it reports each problem and carries on.
 */
#include "platform/physics/PhysicsSettings.h"

#include "platform/reflection/Reflection.h"
#include "platform/runtime/SceneObject.h"

#include <set>

namespace Engine {

void PhysicsSettings::Validate(ReadContext& ctx) {
    std::set<std::string> names;
    std::set<int> taken;
    for (std::size_t i = 0; i < layers.size(); ++i) {
        const LayerName& l = layers[i];
        FieldScope scope(ctx, "layers[" + std::to_string(i) + "]");
        // Layer 0 is refused as well: it is "Default" and cannot be renamed here.
        if (l.layer < 1 || l.layer > 31)
            ctx.Error("layer " + std::to_string(l.layer) + " is not between 1 and 31");
        if (l.name.empty()) ctx.Error("a layer needs a name");
        // insert() reports false for a name already in the set, so the second use gets the error,
        // not the first.
        if (!names.insert(l.name).second) ctx.Error("layer name '" + l.name + "' is used twice");
        if (!taken.insert(l.layer).second) ctx.Error("layer " + std::to_string(l.layer) + " is named twice");
    }
    // A pair may also use a name that Layers already knows without the asset listing it.
    auto known = [&](const std::string& name) { return names.count(name) || Layers::NameToLayer(name) >= 0; };
    for (std::size_t i = 0; i < ignoredCollisions.size(); ++i) {
        FieldScope scope(ctx, "ignoredCollisions[" + std::to_string(i) + "]");
        for (const std::string* n : {&ignoredCollisions[i].a, &ignoredCollisions[i].b})
            if (!known(*n)) ctx.Error("no layer is named '" + *n + "'");
    }
}

void LayerName::Bind(TypeBuilder<LayerName>& b) {
    b.Field("layer", &LayerName::layer).Field("name", &LayerName::name);
}

void LayerPair::Bind(TypeBuilder<LayerPair>& b) {
    b.Field("a", &LayerPair::a).Field("b", &LayerPair::b);
}

void PhysicsSettings::Bind(TypeBuilder<PhysicsSettings>& b) {
    b.Field("gravity", &PhysicsSettings::gravity)
        .Field("layers", &PhysicsSettings::layers)
        .Field("ignoredCollisions", &PhysicsSettings::ignoredCollisions);
}

} // namespace Engine
