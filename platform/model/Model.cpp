/*
 * Samples keyframed clips into node poses and finds clips and nodes by name. Sample overwrites
 * only the parts its channels move, so a caller starts from RestPoses, whose entries line up with
 * the node indices the channels use.
 */
#include "platform/model/Model.h"

#include <algorithm>

namespace Engine {

namespace {

// Needs at least one key, which Sample checks, and one value per time. Times outside the keys hold
// the first or last value.
Vector4 SampleChannel(const ModelChannel& c, float time) {
    if (c.times.size() == 1 || time <= c.times.front()) return c.values.front();
    if (time >= c.times.back()) return c.values.back();
    // Finds the first key later than `time`. With keys at 0, 1 and 2 seconds, 1.5 gives i = 2 and
    // blends keys 1 and 2 at t = 0.5.
    const auto next = std::upper_bound(c.times.begin(), c.times.end(), time);
    const std::size_t i = static_cast<std::size_t>(next - c.times.begin());
    const Vector4 a = c.values[i - 1], b = c.values[i];
    if (c.step) return a;
    const float span = c.times[i] - c.times[i - 1];
    const float t = span > 0 ? (time - c.times[i - 1]) / span : 0;
    if (c.path != ModelChannelPath::Rotation) return glm::mix(a, b, t);
    // Values are stored xyzw, while the constructor takes w first.
    const Quaternion qa(a.w, a.x, a.y, a.z), qb(b.w, b.x, b.y, b.z);
    const Quaternion q = glm::slerp(qa, qb, t);
    return Vector4(q.x, q.y, q.z, q.w);
}

} // namespace

void ModelClip::Sample(float time, std::vector<NodePose>& poses) const {
    for (const ModelChannel& c : channels) {
        if (c.node < 0 || static_cast<std::size_t>(c.node) >= poses.size() || c.times.empty()) continue;
        const Vector4 v = SampleChannel(c, time);
        NodePose& pose = poses[static_cast<std::size_t>(c.node)];
        switch (c.path) {
        case ModelChannelPath::Translation: pose.translation = Vector3(v); break;
        case ModelChannelPath::Scale: pose.scale = Vector3(v); break;
        case ModelChannelPath::Rotation: {
            const Quaternion q(v.w, v.x, v.y, v.z);
            const float len = glm::length(q);
            // Keys need not be unit length; one near zero has no direction and becomes the
            // identity.
            pose.rotation = len > 1e-6f ? q / len : Quaternion(1, 0, 0, 0);
            break;
        }
        }
    }
}

int Model::ClipIndex(const std::string& name) const {
    for (std::size_t i = 0; i < clips.size(); ++i)
        if (clips[i].name == name) return static_cast<int>(i);
    return -1;
}

int Model::NodeIndex(const std::string& name) const {
    for (std::size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].name == name) return static_cast<int>(i);
    return -1;
}

std::vector<NodePose> Model::RestPoses() const {
    std::vector<NodePose> poses;
    poses.reserve(nodes.size());
    for (const ModelNode& n : nodes)
        poses.push_back({n.translation, n.rotation, n.scale});
    return poses;
}

} // namespace Engine
