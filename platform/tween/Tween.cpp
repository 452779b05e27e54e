/*
 * Plays a tween through its delay and loops, and lets handles configure or kill it through a weak
 * pointer. Step spends its time on the delay first, then starts the tween once, then splits the
 * elapsed time into whole loops and a fraction that Show eases and applies. It returns the time
 * left unused. Since callbacks may kill the tween or lose its target, both are checked again after
 * Start.
 */
#include "platform/tween/Tween.h"

#include "platform/reflection/Reflection.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void Bind(TypeBuilder<LoopType>& b) {
    b.Value("Restart", LoopType::Restart)
        .Value("Yoyo", LoopType::Yoyo)
        .Value("Incremental", LoopType::Incremental);
}

Tween::Tween(float duration_, const Object* target) : duration(duration_), target_(target) {
    if (target) {
        targetLife_ = target->Life();
        hasTarget_ = true;
    }
}

bool Tween::IsActive() const {
    return !completed_ && !killed_ && !TargetGone();
}

void Tween::Start() {
    started_ = true;
    Begin();
    if (onStart) onStart();
}

void Tween::Show(float t, int loop) {
    // Odd loops run backwards. Time is mirrored before easing, so the way back retraces the same
    // curve: on loop 1, a t of 0.25 is eased as 0.75.
    if (loopType == LoopType::Yoyo && loop % 2 == 1) t = 1 - t;
    Apply(Evaluate(ease, t), loop);
    if (onUpdate) onUpdate();
}

void Tween::Finish() {
    // An endless tween ends in the loop it is in, while a counted one jumps to its last: 3 loops
    // give index 2 and a count of 3.
    const int last = loops < 0 ? completedLoops_ : loops - 1;
    completedLoops_ = last + 1;
    // Set before Show, so a Kill from onUpdate returns at once and cannot finish the tween a
    // second time.
    completed_ = true;
    Show(1, last);
    // The callback may kill or start tweens; it sees this tween complete.
    if (onComplete) onComplete();
}

float Tween::Step(float dt) {
    leftover_ = dt;
    if (completed_ || killed_) return dt;
    if (TargetGone()) {
        killed_ = true;
        return dt;
    }
    // The negated test also turns a NaN into 0.
    if (!(dt > 0)) dt = 0;
    // A negative delayLeft_ means the delay has not been taken up yet. It is read once, so
    // changing the delay after that has no effect.
    if (delayLeft_ < 0) delayLeft_ = delay > 0 ? delay : 0;
    if (delayLeft_ > 0) {
        const float used = std::min(dt, delayLeft_);
        delayLeft_ -= used;
        dt -= used;
        if (delayLeft_ > 0) {
            leftover_ = 0;
            return 0;
        }
    }
    if (!started_) {
        Start();
        if (killed_ || TargetGone()) {
            killed_ = true;
            return leftover_ = dt;
        }
    }
    if (loops == 0) { // nothing to play: done at once
        completed_ = true;
        if (onComplete) onComplete();
        return leftover_ = dt;
    }
    if (!(duration > 0)) {
        // No length: every loop ends at once. Endless loops show their end once a step.
        if (loops < 0) {
            Show(1, completedLoops_++);
            leftover_ = 0;
            return 0;
        }
        leftover_ = dt;
        Finish();
        return leftover_;
    }
    const double total = static_cast<double>(elapsed_) + dt;
    // Loop ends within this step (bounded, for a tiny duration on a huge step).
    const double passed = std::min(std::floor(total / duration), 1e9);
    // With a duration of 0.5, 2 loops, 0.4 elapsed and a dt of 0.8, the total is 1.2 and 2 loops
    // have passed: the tween finishes and 0.2 is left over.
    if (loops > 0 && passed >= loops - completedLoops_) {
        leftover_ = static_cast<float>(total - static_cast<double>(loops - completedLoops_) * duration);
        if (leftover_ < 0) leftover_ = 0;
        Finish();
        return leftover_;
    }
    completedLoops_ += static_cast<int>(passed);
    // Only the time within the current loop is kept. With 5 loops, the same numbers leave 0.2
    // elapsed, so t is 0.4 in loop index 2.
    elapsed_ = static_cast<float>(total - passed * duration);
    leftover_ = 0;
    Show(elapsed_ / duration, completedLoops_);
    return 0;
}

void Tween::Kill(bool complete) {
    if (completed_ || killed_) return;
    if (!complete || TargetGone()) {
        killed_ = true;
        return;
    }
    // Completing a tween that never ran still needs Begin and onStart before the end is shown;
    // onStart may itself kill it, hence the second check.
    if (!started_) Start();
    if (killed_ || TargetGone()) {
        killed_ = true;
        return;
    }
    leftover_ = 0;
    Finish();
}

// ---------------------------------------------------------------- handle

namespace {
// Holds the tween alive during the change and skips it if the tween is gone, complete or killed,
// so chained setters on an old handle do nothing.
template <typename F> void With(const std::weak_ptr<Tween>& w, F&& f) {
    if (auto t = w.lock())
        if (!t->IsComplete() && !t->IsKilled()) f(*t);
}
} // namespace

TweenHandle& TweenHandle::SetEase(Ease ease) {
    With(tween_, [&](Tween& t) { t.ease = ease; });
    return *this;
}
TweenHandle& TweenHandle::SetDelay(float seconds) {
    With(tween_, [&](Tween& t) { t.delay = seconds; });
    return *this;
}
TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
    With(tween_, [&](Tween& t) {
        t.loops = loops;
        t.loopType = type;
    });
    return *this;
}
TweenHandle& TweenHandle::SetUnscaled(bool unscaled) {
    With(tween_, [&](Tween& t) { t.unscaled = unscaled; });
    return *this;
}
TweenHandle& TweenHandle::OnStart(std::function<void()> fn) {
    With(tween_, [&](Tween& t) { t.onStart = std::move(fn); });
    return *this;
}
TweenHandle& TweenHandle::OnUpdate(std::function<void()> fn) {
    With(tween_, [&](Tween& t) { t.onUpdate = std::move(fn); });
    return *this;
}
TweenHandle& TweenHandle::OnComplete(std::function<void()> fn) {
    With(tween_, [&](Tween& t) { t.onComplete = std::move(fn); });
    return *this;
}

void TweenHandle::Kill(bool complete) {
    if (auto t = tween_.lock()) t->Kill(complete);
}

bool TweenHandle::IsActive() const {
    auto t = tween_.lock();
    return t && t->IsActive();
}

// The lock ends with this expression, so the pointer does not keep the tween alive; it is null
// once the tween is gone.
Tween* TweenHandle::Get() const {
    return tween_.lock().get();
}

} // namespace Engine
