#pragma once
// A tween: a value animated over time with an ease, optional delay and loops, and callbacks.
//
// A tween that has a target holds only a weak handle to it: once the target is destroyed the tween
// dies without calling anything (no update, no completion), so no callback reaches a destroyed
// object. It runs on the game clock (scaled) unless asked for unscaled time. Start values are taken
// when the tween starts, after its delay.
//
// Step hands back the part of the time it did not use, so that what follows a tween (the next loop,
// a tween started from its completion callback) loses no motion on a long frame. Completion
// callbacks run inside the step that completes the tween, on the main thread, in that frame.
#include "platform/base/Object.h"
#include "platform/tween/Ease.h"

#include <functional>
#include <memory>
#include <string>

namespace Engine {

enum class LoopType {
    Restart = 0,     // every loop plays from the start values again
    Yoyo = 1,        // every other loop plays backwards
    Incremental = 2, // every loop continues from where the last ended
};
void Bind(TypeBuilder<LoopType>& b);

class Tween {
public:
    Tween(float duration, const Object* target);
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // Moves the tween on by `dt` seconds of its clock; returns the part of `dt` left over after its
    // end (0 while it still runs; all of `dt` once it is over).
    float Step(float dt);
    // Stops the tween; with `complete`, it first jumps to its end values and calls its completion.
    void Kill(bool complete = false);

    // Running or waiting for its delay, and its target (if it has one) still exists.
    bool IsActive() const;
    bool IsComplete() const { return completed_; }
    bool IsKilled() const { return killed_; }
    bool HasStarted() const { return started_; }
    // The time the last Step did not use.
    float Leftover() const { return leftover_; }
    int CompletedLoops() const { return completedLoops_; }

    // Whether the target is the given object (tweens without a target have none).
    bool TargetIs(const Object* object) const { return object && target_ == object && !TargetGone(); }
    bool HasTarget() const { return hasTarget_; }
    bool TargetGone() const { return hasTarget_ && (targetLife_.expired() || targetLife_.lock()->destroyed); }

    float duration;
    float delay = 0;
    Ease ease = kDefaultEase;
    int loops = 1; // -1: for ever
    LoopType loopType = LoopType::Restart;
    bool unscaled = false; // run on the unscaled clock
    std::string kind;      // what it animates ("punchScale"), for lookups by target and kind
    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;

protected:
    // Takes the start values (at the start, after the delay).
    virtual void Begin() {}
    // Shows the value at eased progress `p` of loop `loop` (0-based; Yoyo has already turned odd
    // loops around). p is exactly 0 or 1 at the ends.
    virtual void Apply(float p, int loop) = 0;

private:
    void Start();
    void Show(float t, int loop);
    void Finish();

    const Object* target_ = nullptr;
    std::weak_ptr<ObjectLife> targetLife_;
    bool hasTarget_ = false;
    float delayLeft_ = -1; // -1 until the first step reads `delay`
    float elapsed_ = 0;    // within the current loop
    int completedLoops_ = 0;
    float leftover_ = 0;
    bool started_ = false;
    bool completed_ = false;
    bool killed_ = false;
};

// A tween whose value comes from a function of the eased progress (the building block of most
// kinds): `begin` takes the start values, `apply` shows progress p of loop `loop`.
class FunctionTween : public Tween {
public:
    FunctionTween(float duration, const Object* target, std::function<void()> begin,
                  std::function<void(float p, int loop)> apply)
        : Tween(duration, target), begin_(std::move(begin)), apply_(std::move(apply)) {}

protected:
    void Begin() override {
        if (begin_) begin_();
    }
    void Apply(float p, int loop) override {
        if (apply_) apply_(p, loop);
    }

private:
    std::function<void()> begin_;
    std::function<void(float, int)> apply_;
};

// What code holds on to: a weak reference to a tween in the world's tween system, with chained
// settings. Every call on a handle whose tween is gone does nothing.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<Tween> tween) : tween_(std::move(tween)) {}

    TweenHandle& SetEase(Ease ease);
    TweenHandle& SetDelay(float seconds);
    // `loops` -1 for ever.
    TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
    TweenHandle& SetUnscaled(bool unscaled = true);
    TweenHandle& OnStart(std::function<void()> fn);
    TweenHandle& OnUpdate(std::function<void()> fn);
    TweenHandle& OnComplete(std::function<void()> fn);

    void Kill(bool complete = false);
    // Running or waiting for its delay, its target alive.
    bool IsActive() const;
    // The tween while the tween system still holds it (it lets go after the step that ends it).
    Tween* Get() const;
    explicit operator bool() const { return IsActive(); }

private:
    std::weak_ptr<Tween> tween_;
};

} // namespace Engine
