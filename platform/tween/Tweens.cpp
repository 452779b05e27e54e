/*
 * Builds the tween kinds and starts each on the world of what it animates, or on a given or
 * default world for plain values and delayed calls. A factory wraps its target in a Tween
 * subclass, and Start stamps the kind and hands it to the TweenSystem. From then on Begin captures
 * the start state and Apply turns eased progress into a value on each shown step. Simple
 * properties share ValueTween through a getter and a setter, while jumps, paths and punches keep
 * their own state.
 */
#include "platform/tween/Tweens.h"

#include "platform/runtime/SceneObject.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

namespace Engine::Tweens {

namespace {

template <typename T> T Lerp(const T& a, const T& b, float p) {
    // Exact at both ends, unlike a + (b - a) * p.
    return a * (1 - p) + b * p;
}

// The kind is set before Add, so the tween can be found by kind as soon as the system holds it.
TweenHandle Start(World& world, std::shared_ptr<Tween> tween, const char* kind) {
    tween->kind = kind;
    return TweenSystem::Of(world).Add(std::move(tween));
}

World& WorldOf(World* world) {
    return world ? *world : World::Get();
}

// A value read at the start and interpolated to the end value; an incremental loop adds the whole
// distance once more for every loop before it.
template <typename T> class ValueTween final : public Tween {
public:
    ValueTween(float duration, const Object* target, std::function<T()> get,
               std::function<void(const T&)> set, T to)
        : Tween(duration, target), get_(std::move(get)), set_(std::move(set)), to_(to) {}

protected:
    // Read here and not in the constructor, so a delayed tween sets off from wherever the value is
    // by then.
    void Begin() override { from_ = get_(); }
    void Apply(float p, int loop) override {
        T value = Lerp(from_, to_, p);
        // From 2 to 5 in loop 2 at p 0.5: the lerp gives 3.5, two earlier loops add 3 each, so 9.5
        // is set.
        if (loopType == LoopType::Incremental && loop > 0)
            value = value + (to_ - from_) * static_cast<float>(loop);
        set_(value);
    }

private:
    std::function<T()> get_;
    std::function<void(const T&)> set_;
    T from_{};
    T to_;
};

template <typename T>
TweenHandle StartValue(World& world, const Object* target, const char* kind, float duration,
                       std::function<T()> get, std::function<void(const T&)> set, T to) {
    return Start(world, std::make_shared<ValueTween<T>>(duration, target, std::move(get), std::move(set), to),
                 kind);
}

// Moves in a straight line and adds a height on y that returns to zero at each landing.
class JumpTween final : public Tween {
public:
    // A count below 1 becomes 1, so there is always an arc.
    JumpTween(Transform& t, Vector3 to, float power, int jumps, float duration)
        : Tween(duration, &t.Owner()), transform_(t), to_(to), power_(power), jumps_(std::max(jumps, 1)) {}

protected:
    void Begin() override { from_ = transform_.Position(); }
    void Apply(float p, int loop) override {
        Vector3 position = Lerp(from_, to_, p);
        if (loopType == LoopType::Incremental && loop > 0)
            position += (to_ - from_) * static_cast<float>(loop);
        // Each jump is a parabola over its share of the progress; zero at every landing.
        const float along = p * static_cast<float>(jumps_);
        // The fraction within the current jump. The factor 4 makes s * (1 - s) peak at 1 when s is
        // 0.5: with 2 jumps, p 0.25 gives along 1 * 0.5 and the full height, and p 1 gives s 0 and
        // no height.
        const float s = along - std::floor(along);
        position.y += power_ * 4 * s * (1 - s);
        transform_.SetPosition(position);
    }

private:
    Transform& transform_;
    Vector3 from_{}, to_;
    float power_;
    int jumps_;
};

// Follows straight segments at even speed by mapping progress to travelled distance through a
// table built in Begin, then distance back to a place on a segment.
class PathTween final : public Tween {
public:
    PathTween(Transform& t, std::vector<Vector3> points, float duration, PathOptions options)
        : Tween(duration, &t.Owner()), transform_(t), points_(std::move(points)), options_(options) {}

protected:
    // The current position becomes node 0, so the path has one segment per given point. With no
    // points there is a single node and a length of zero, and At then returns that node.
    void Begin() override {
        nodes_.clear();
        nodes_.push_back(transform_.Position());
        for (const Vector3& p : points_)
            nodes_.push_back(p);
        // Distance along the path at every sample of every segment.
        const int samples = std::max(options_.samplesPerSegment, 1);
        table_.clear();
        // The entry at distance zero gives the first real sample a predecessor to interpolate from
        // in At.
        table_.push_back({0, 0});
        float length = 0;
        for (std::size_t i = 0; i + 1 < nodes_.size(); ++i) {
            Vector3 previous = nodes_[i];
            for (int k = 1; k <= samples; ++k) {
                const float u = static_cast<float>(k) / static_cast<float>(samples);
                const Vector3 at = Lerp(nodes_[i], nodes_[i + 1], u);
                length += glm::length(at - previous);
                previous = at;
                // Two segments with 10 samples each give 21 entries, the last one at segment
                // position 2.
                table_.push_back({length, static_cast<float>(i) + u});
            }
        }
        length_ = length;
    }
    // The loop number is ignored, so an incremental loop runs over the same path again instead of
    // continuing from its end.
    void Apply(float p, int /*loop*/) override {
        const Vector3 position = At(p);
        transform_.SetPosition(position);
        if (options_.lookAhead < 0) return;
        // The look-ahead point is capped at the end of the path. At p 1 both points coincide, and
        // the direction of the last segment with any length keeps the object facing forwards.
        Vector3 ahead = At(std::min(p + options_.lookAhead, 1.0f)) - position;
        if (glm::length(ahead) < 1e-6f) ahead = LastDirection();
        if (glm::length(ahead) > 1e-6f) transform_.SetRotation(LookRotation(glm::normalize(ahead)));
    }

private:
    struct Sample {
        float distance;
        float segmentPosition; // segment index plus the fraction along it
    };
    Vector3 AtSegmentPosition(float s) const {
        if (nodes_.size() < 2) return nodes_.empty() ? transform_.Position() : nodes_.back();
        // The cap keeps i + 1 a valid index: with 3 nodes, s 2.0 gives segment 1 at fraction 1,
        // which is the last node.
        const std::size_t i = std::min(static_cast<std::size_t>(s), nodes_.size() - 2);
        return Lerp(nodes_[i], nodes_[i + 1], std::clamp(s - static_cast<float>(i), 0.0f, 1.0f));
    }
    Vector3 At(float p) const {
        // The ends return the nodes themselves, free of rounding from the table. A path without
        // length stays on its last node.
        if (p >= 1 || length_ <= 0) return nodes_.back();
        if (p <= 0) return nodes_.front();
        const float d = p * length_;
        // Finds the first sample at or beyond d and interpolates from the one before it. For
        // segments of length 1 and 3 with one sample each, the table holds (0, 0), (1, 1) and (4,
        // 2). At p 0.5, d is 2 and u is 1/3, so the segment position is 1.33, one unit into the
        // second segment.
        auto it = std::lower_bound(table_.begin(), table_.end(), d,
                                   [](const Sample& s, float v) { return s.distance < v; });
        if (it == table_.begin()) return nodes_.front();
        if (it == table_.end()) return nodes_.back();
        const Sample& b = *it;
        const Sample& a = *(it - 1);
        const float span = b.distance - a.distance;
        const float u = span > 0 ? (d - a.distance) / span : 1;
        return AtSegmentPosition(a.segmentPosition + (b.segmentPosition - a.segmentPosition) * u);
    }
    // Repeated points at the end of the path are skipped. If all nodes coincide the result is
    // zero, and Apply leaves the rotation as it is.
    Vector3 LastDirection() const {
        for (std::size_t i = nodes_.size(); i >= 2; --i) {
            const Vector3 d = nodes_[i - 1] - nodes_[i - 2];
            if (glm::length(d) > 1e-6f) return d;
        }
        return {0, 0, 0};
    }

    Transform& transform_;
    std::vector<Vector3> points_;
    PathOptions options_;
    std::vector<Vector3> nodes_;
    std::vector<Sample> table_;
    float length_ = 0;
};

class PunchTween final : public Tween {
public:
    PunchTween(Transform& t, Vector3 punch, float duration, int vibrato, float elasticity)
        : Tween(duration, &t.Owner()), transform_(t), punch_(punch), vibrato_(std::max(vibrato, 1)),
          // A NaN passes the clamp and would make every swing below the rest scale NaN: the default.
          elasticity_(std::isnan(elasticity) ? 1.0f : std::clamp(elasticity, 0.0f, 1.0f)) {
        // Set in the constructor, so an ease chosen later through the handle replaces it.
        ease = Ease::Linear;
    }

protected:
    void Begin() override { rest_ = transform_.LocalScale(); }
    void Apply(float p, int /*loop*/) override {
        // Eased progress outside 0 to 1 also shows the rest scale, since past 1 the fading factor
        // would turn negative and grow again.
        if (p >= 1 || p <= 0) {
            transform_.SetLocalScale(rest_);
            return;
        }
        // `vibrato` swings, dying away linearly; swings past the rest scale shrink with elasticity.
        float wave = std::sin(std::numbers::pi_v<float> * static_cast<float>(vibrato_) * p);
        // With vibrato 2, p 0.75 gives a wave of -1. Elasticity 0.5 halves it, and the remaining
        // quarter of the fade leaves -0.125 of the punch.
        if (wave < 0) wave *= elasticity_;
        transform_.SetLocalScale(rest_ + punch_ * (wave * (1 - p)));
    }

private:
    Transform& transform_;
    Vector3 punch_;
    int vibrato_;
    float elasticity_;
    Vector3 rest_{1, 1, 1};
};

// Shows nothing. Only its duration and its completion callback matter, which is how DelayedCall
// uses it.
class CallTween final : public Tween {
public:
    using Tween::Tween;

protected:
    void Apply(float, int) override {}
};

} // namespace

TweenHandle Move(Transform& transform, Vector3 to, float duration) {
    return StartValue<Vector3>(
        transform.Owner().GetWorld(), &transform.Owner(), kMove, duration,
        [&transform] { return transform.Position(); },
        [&transform](const Vector3& v) { transform.SetPosition(v); }, to);
}

// Shares its kind with Move, so a kill by kMove stops world and local moves alike.
TweenHandle LocalMove(Transform& transform, Vector3 to, float duration) {
    return StartValue<Vector3>(
        transform.Owner().GetWorld(), &transform.Owner(), kMove, duration,
        [&transform] { return transform.LocalPosition(); },
        [&transform](const Vector3& v) { transform.SetLocalPosition(v); }, to);
}

TweenHandle Scale(Transform& transform, Vector3 to, float duration) {
    return StartValue<Vector3>(
        transform.Owner().GetWorld(), &transform.Owner(), kScale, duration,
        [&transform] { return transform.LocalScale(); },
        [&transform](const Vector3& v) { transform.SetLocalScale(v); }, to);
}

TweenHandle Jump(Transform& transform, Vector3 to, float power, int jumps, float duration) {
    return Start(transform.Owner().GetWorld(),
                 std::make_shared<JumpTween>(transform, to, power, jumps, duration), kJump);
}

TweenHandle Path(Transform& transform, std::vector<Vector3> points, float duration, PathOptions options) {
    return Start(transform.Owner().GetWorld(),
                 std::make_shared<PathTween>(transform, std::move(points), duration, options), kPath);
}

TweenHandle PunchScale(Transform& transform, Vector3 punch, float duration, int vibrato, float elasticity) {
    World& world = transform.Owner().GetWorld();
    // Must come before the new punch is added: that one has the same target and kind, so this call
    // would end it too. Completing the old one first also puts the rest scale back before the new
    // Begin reads it.
    TweenSystem::Of(world).Kill(transform.Owner(), /*complete=*/true, kPunchScale);
    return Start(world, std::make_shared<PunchTween>(transform, punch, duration, vibrato, elasticity),
                 kPunchScale);
}

TweenHandle Fade(CanvasGroup& group, float to, float duration) {
    return StartValue<float>(
        group.GetWorld(), &group, kFade, duration, [&group] { return group.Alpha(); },
        [&group](const float& a) { group.SetAlpha(a); }, to);
}

TweenHandle Fade(Graphic& graphic, float to, float duration) {
    // The clamp matters when the tween goes past its end value: an incremental fade from 0 to 1
    // would reach 1.5 halfway through its second loop.
    return StartValue<float>(
        graphic.GetWorld(), &graphic, kFade, duration, [&graphic] { return graphic.color.a; },
        [&graphic](const float& a) { graphic.color.a = std::clamp(a, 0.0f, 1.0f); }, to);
}

TweenHandle FillAmount(Image& image, float to, float duration) {
    return StartValue<float>(
        image.GetWorld(), &image, kFill, duration, [&image] { return image.FillAmount(); },
        [&image](const float& f) { image.SetFillAmount(f); }, to);
}

// The getter returns the captured `from`, so the start does not depend on when the tween begins.
// An empty `onValue` is allowed.
TweenHandle Float(float from, float to, float duration, std::function<void(float)> onValue,
                  const Object* target, World* world) {
    return StartValue<float>(
        WorldOf(world), target, kFloat, duration, [from] { return from; },
        [onValue = std::move(onValue)](const float& v) {
            if (onValue) onValue(v);
        },
        to);
}

TweenHandle DelayedCall(float delay, std::function<void()> fn, const Object* target, World* world) {
    // The wait is the tween's duration, not its delay, so a delay set on the handle comes on top
    // of it.
    auto tween = std::make_shared<CallTween>(delay, target);
    tween->ease = Ease::Linear;
    tween->onComplete = std::move(fn);
    return Start(WorldOf(world), std::move(tween), kDelayedCall);
}

} // namespace Engine::Tweens
