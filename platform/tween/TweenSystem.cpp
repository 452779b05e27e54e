/*
 * Keeps the tweens of one world and steps the active ones once per frame, each with the frame time
 * of its own clock. Callbacks run in the middle of a step and may add or kill tweens, so loops
 * that can call them walk a copy of the list, and ended tweens are dropped afterwards. A tween
 * added by a completing tween is stepped again at once with the unused time.
 */
#include "platform/tween/TweenSystem.h"

#include <algorithm>

namespace Engine {

TweenSystem& TweenSystem::Of(World& world) {
    if (auto* tweens = world.GetSystem<TweenSystem>()) return *tweens;
    return world.AddSystem<TweenSystem>(world);
}

TweenHandle TweenSystem::Add(std::shared_ptr<Tween> tween) {
    TweenHandle handle(tween);
    // Started from the completion of the tween being stepped: it takes over that tween's leftover.
    if (current_ && current_->IsComplete() && current_->unscaled == tween->unscaled)
        carried_.push_back({tween, current_->Leftover()});
    tweens_.push_back(std::move(tween));
    return handle;
}

void TweenSystem::AfterRoutines() {
    const Clock& clock = world_.GetClock();
    Advance(clock.DeltaTime(), clock.UnscaledDeltaTime());
}

void TweenSystem::StepOne(const std::shared_ptr<Tween>& tween, float dt) {
    Tween* outer = current_;
    current_ = tween.get();
    // Sets aside what an outer step has collected, so that carried_ holds only tweens added during
    // this step.
    std::vector<Carry> before;
    before.swap(carried_);
    tween->Step(dt);
    current_ = outer;
    // Tweens started from this one's completion callback, with the time it left over.
    std::vector<Carry> started;
    started.swap(carried_);
    carried_ = std::move(before);
    // Recursion lets a chain use up one long frame: with 0.06 s left over, a follower of 0.04 s
    // completes and hands on 0.02 s.
    for (const Carry& c : started)
        StepOne(c.tween, c.dt);
}

void TweenSystem::Advance(float gameDt, float unscaledDt) {
    advancing_ = true;
    const std::vector<std::shared_ptr<Tween>> list = tweens_;
    for (const auto& tween : list)
        if (tween->IsActive()) StepOne(tween, tween->unscaled ? unscaledDt : gameDt);
    advancing_ = false;
    std::erase_if(tweens_, [](const std::shared_ptr<Tween>& t) { return !t->IsActive(); });
}

int TweenSystem::Kill(const Object& target, bool complete, const std::string& kind) {
    int n = 0;
    const std::vector<std::shared_ptr<Tween>> list = tweens_;
    for (const auto& tween : list) {
        if (!tween->IsActive() || !tween->TargetIs(&target)) continue;
        if (!kind.empty() && tween->kind != kind) continue;
        tween->Kill(complete);
        ++n;
    }
    // While Advance runs, the removal is left to its own sweep at the end.
    if (!advancing_) std::erase_if(tweens_, [](const std::shared_ptr<Tween>& t) { return !t->IsActive(); });
    return n;
}

std::vector<Tween*> TweenSystem::TweensOf(const Object& target) const {
    std::vector<Tween*> out;
    for (const auto& tween : tweens_)
        if (tween->IsActive() && tween->TargetIs(&target)) out.push_back(tween.get());
    return out;
}

std::size_t TweenSystem::Count() const {
    return static_cast<std::size_t>(std::count_if(
        tweens_.begin(), tweens_.end(), [](const std::shared_ptr<Tween>& t) { return t->IsActive(); }));
}

} // namespace Engine
