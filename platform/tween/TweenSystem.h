#pragma once
// The tween service of a world: it holds every tween and moves them on once a frame, after the
// timed routines, each by the frame's duration on its own clock (game or unscaled).
//
// A tween started from another tween's completion callback gets, in the same frame, the time that
// tween did not use (when both run on the same clock), so a chain of tweens keeps its pace on a long
// frame. Other tweens added while the tweens are being moved start on the next frame.
#include "platform/runtime/World.h"
#include "platform/tween/Tween.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {

class TweenSystem final : public WorldSystem {
public:
    explicit TweenSystem(World& world) : world_(world) {}

    // The world's tween service, added on first use.
    static TweenSystem& Of(World& world);

    TweenHandle Add(std::shared_ptr<Tween> tween);

    void AfterRoutines() override;
    // Moves every tween on; the frame does this with the clocks' frame durations.
    void Advance(float gameDt, float unscaledDt);

    // Kills the live tweens of `target` (of one kind when `kind` is not empty); with `complete` each
    // first jumps to its end and calls its completion. Returns how many were live.
    int Kill(const Object& target, bool complete = false, const std::string& kind = {});
    // The live tweens of `target`, oldest first.
    std::vector<Tween*> TweensOf(const Object& target) const;
    // Live tweens.
    std::size_t Count() const;

private:
    struct Carry {
        std::shared_ptr<Tween> tween;
        float dt;
    };
    void StepOne(const std::shared_ptr<Tween>& tween, float dt);

    World& world_;
    std::vector<std::shared_ptr<Tween>> tweens_;
    bool advancing_ = false;
    Tween* current_ = nullptr; // the tween being stepped
    std::vector<Carry> carried_;
};

} // namespace Engine
