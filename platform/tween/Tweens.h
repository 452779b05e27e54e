#pragma once
// The kinds of tween, each started on the target's world and returned as a handle for chained
// settings:
//
//   Tweens::Jump(t, end, 3, 1, 1.0f).SetEase(Ease::OutSine).OnComplete([=] { ... });
//
// Every kind takes the eases (default out-quad), delays, loops and either clock of Tween. Positions
// are world positions unless the name says local. The target of a transform tween is the transform's
// scene object; of a UI tween, the component.
#include "platform/base/Math.h"
#include "platform/tween/Tween.h"

#include <functional>
#include <vector>

namespace Engine {

class CanvasGroup;
class Graphic;
class Image;
class Object;
class Transform;
class World;

namespace Tweens {

// Kind names, for TweenSystem::Kill by kind.
inline constexpr const char* kMove = "move";
inline constexpr const char* kScale = "scale";
inline constexpr const char* kJump = "jump";
inline constexpr const char* kPath = "path";
inline constexpr const char* kPunchScale = "punchScale";
inline constexpr const char* kFade = "fade";
inline constexpr const char* kFill = "fill";
inline constexpr const char* kFloat = "float";
inline constexpr const char* kDelayedCall = "delayedCall";

TweenHandle Move(Transform& transform, Vector3 to, float duration);
TweenHandle LocalMove(Transform& transform, Vector3 to, float duration);
TweenHandle Scale(Transform& transform, Vector3 to, float duration);

// `jumps` arcs of height `power` above the straight line from the start to `to`; lands exactly on it.
TweenHandle Jump(Transform& transform, Vector3 to, float power, int jumps, float duration);

struct PathOptions {
    // Points of the lookup that maps progress to distance along the path, per segment.
    int samplesPerSegment = 10;
    // Turns the object to look this fraction of the path ahead (free in 3D, up stays up); below 0,
    // the rotation is left alone.
    float lookAhead = -1;
};
// From the current position through `points` along straight segments at an even speed.
TweenHandle Path(Transform& transform, std::vector<Vector3> points, float duration, PathOptions options = {});

// Shakes the local scale around its start by up to `punch` and settles exactly back on the start.
// `vibrato` is the number of swings, `elasticity` (0 to 1) how far a swing goes past the start
// (0: only towards the punch). Its time is linear unless an ease is set. A punch on a transform that
// is still being punched first completes the running one, so punches never drift off the rest scale.
TweenHandle PunchScale(Transform& transform, Vector3 punch, float duration, int vibrato = 10,
                       float elasticity = 1);

// Alpha of a canvas group, or of a graphic's colour.
TweenHandle Fade(CanvasGroup& group, float to, float duration);
TweenHandle Fade(Graphic& graphic, float to, float duration);
TweenHandle FillAmount(Image& image, float to, float duration);

// A value from `from` to `to`, handed to `onValue` every step. With a `target`, it dies with it.
TweenHandle Float(float from, float to, float duration, std::function<void(float)> onValue,
                  const Object* target = nullptr, World* world = nullptr);

// Calls `fn` after `delay` seconds (on the game clock unless set unscaled). With a `target`, the call
// is dropped if the target is destroyed first.
TweenHandle DelayedCall(float delay, std::function<void()> fn, const Object* target = nullptr,
                        World* world = nullptr);

} // namespace Tweens
} // namespace Engine
