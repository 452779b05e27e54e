#pragma once
// The physics settings of the project, read from the data asset "PhysicsSettings": gravity, the
// names of the project's layers, and which layers do not collide with which (every pair collides
// unless listed). Layer 0 is "Default"; a name may not be used twice.
#include "platform/resources/DataAsset.h"
#include "platform/base/Math.h"
#include "platform/reflection/Binding.h"

#include <string>
#include <vector>

namespace Engine {

struct LayerName {
    int layer = 0; // 0..31
    std::string name;
    static void Bind(TypeBuilder<LayerName>& b);
};

struct LayerPair {
    std::string a;
    std::string b;
    static void Bind(TypeBuilder<LayerPair>& b);
};

class PhysicsSettings : public DataAsset {
public:
    static constexpr const char* kResourceName = "PhysicsSettings";

    Vector3 gravity{0, -9.81f, 0};
    std::vector<LayerName> layers;
    std::vector<LayerPair> ignoredCollisions;

    void Validate(ReadContext& ctx) override;

    static void Bind(TypeBuilder<PhysicsSettings>& b);
};

} // namespace Engine
