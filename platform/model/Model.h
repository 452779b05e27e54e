#pragma once
// A model read from a glTF 2.0 file: its nodes (a hierarchy with rest poses), the meshes they show
// (flat-shaded triangles, colour from the material's base colour, the vertex colours and the base
// colour texture; morph targets as shape offsets) and its animation clips (keyframed node
// translation, rotation and scale).
#include "platform/base/Math.h"
#include "platform/render/MeshBuilder.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {

struct ModelNode {
    std::string name;
    int parent = -1;
    std::vector<int> children;
    Vector3 translation{0, 0, 0};
    Quaternion rotation{1, 0, 0, 0};
    Vector3 scale{1, 1, 1};
    int mesh = -1;
};

struct ModelMesh {
    std::string name;
    std::shared_ptr<const MeshData> data;
    // One per shape offset of `data`: the morph target's name and its default weight (0..100).
    std::vector<std::string> shapeNames;
    std::vector<float> shapeWeights;
};

// A node's local placement, as a clip sets it.
struct NodePose {
    Vector3 translation{0, 0, 0};
    Quaternion rotation{1, 0, 0, 0};
    Vector3 scale{1, 1, 1};
};

enum class ModelChannelPath { Translation, Rotation, Scale };

struct ModelChannel {
    int node = 0;
    ModelChannelPath path = ModelChannelPath::Translation;
    bool step = false;          // hold each key until the next, instead of blending
    std::vector<float> times;   // ascending seconds
    std::vector<Vector4> values; // xyz, or a rotation's xyzw
};

struct ModelClip {
    std::string name;
    float duration = 0;
    std::vector<ModelChannel> channels;

    // Sets the poses of the nodes the clip moves at `time` seconds (clamped to the clip).
    void Sample(float time, std::vector<NodePose>& poses) const;
};

struct Model {
    std::string file; // as named, for messages
    std::vector<ModelNode> nodes;
    std::vector<int> roots;
    std::vector<ModelMesh> meshes;
    std::vector<ModelClip> clips;

    // -1 when no clip or node has that name.
    int ClipIndex(const std::string& name) const;
    int NodeIndex(const std::string& name) const;
    std::vector<NodePose> RestPoses() const;
};

} // namespace Engine
