/*
 * Turns the first touch of a world into per-frame flags, movement and tap, swipe and lift events.
 * Tick drives it: it clears the last frame's results, lets Down or Up raise events on a phase
 * change, then derives movement and ages the running swipe. Listeners therefore run before this
 * frame's movement is known.
 */
#include "toolkit/input/MobileInputs.h"

#include "toolkit/input/RaiseOnce.h"

#include "platform/base/Log.h"
#include "platform/reflection/Reflection.h"
#include "platform/runtime/World.h"

#include <cstdio>

namespace VorplexTools::MobileInputs {

namespace {
std::string Text(Engine::Vector2 p) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "(%.2f, %.2f)", static_cast<double>(p.x), static_cast<double>(p.y));
    return buffer;
}
} // namespace

MobileInputs& MobileInputs::Of(Engine::World& world) {
    MobileInputs& m = world.Shared().Get<MobileInputs>();
    m.world_ = &world;
    return m;
}

void MobileInputs::Tick() {
    down = hold = up = false;
    movement = direction = position = {};
    if (!world_) return;
    Engine::World& world = *world_;
    const Engine::Input& input = world.GetInput();
    if (input.TouchCount() > 0) {
        const Engine::Touch& touch = input.GetTouch(0);
        position = touch.position;
        if (touch.phase == Engine::TouchPhase::Began) {
            // A new touch moves from where it lands, not from where the last one lifted.
            pFingerPosition = touch.position;
            Down(touch.position);
            hold = true;
        } else if (touch.phase == Engine::TouchPhase::Ended) {
            Up(touch.position);
        } else {
            hold = true;
        }
    } else {
        // No finger: nothing moves.
        pFingerPosition = position;
    }
    movement = GetMovement(position);
    const float length = glm::length(movement);
    // Only lengths above 1 are normalised: (3, 4) becomes (0.6, 0.8), while (0.3, 0.4) stays as it
    // is and a zero movement is not divided by zero.
    direction = length > 1.0f ? movement / length : movement;

    if (swipe.started) {
        if (swipeTimer > 0) {
            // The cancel comes on the tick after the timer runs out: with 1.0 left and frames of
            // 0.25, four ticks reach 0 and the fifth cancels.
            swipeTimer -= world.GetClock().DeltaTime();
        } else {
            swipe.Cancel();
            if (log) Engine::Debug::Log("Swipe took too long, cancelled.");
        }
    }
}

void MobileInputs::Down(Engine::Vector2 p) {
    downPosition = p;
    down = true;
    up = false;
    swipe.Start(p);
    swipeTimer = swipeMaxDuration;
    onTap.Raise(p);
    TouchInput::RaiseOnce(onNextTap, p);
    if (log) Engine::Debug::Log("Tap detected! Position " + Text(p));
}

void MobileInputs::Up(Engine::Vector2 p) {
    down = false;
    up = true;
    swipe.End(p);
    // End keeps an earlier cancel, so a swipe that timed out raises no swipe event here, though
    // onUp still follows.
    if (!swipe.cancelled && swipe.length >= swipeMinLength) {
        onSwipe.Raise(swipe);
        TouchInput::RaiseOnce<const Swipe&>(onNextSwipe, swipe);
        if (log)
            Engine::Debug::Log("Swipe detected! Direction " + TouchInput::DirectionName(swipe.direction));
    }
    onUp.Raise(p);
    TouchInput::RaiseOnce(onNextUp, p);
}

// Has a side effect: with a previous x of 100 and the finger at 130 it returns 30 and stores 130,
// so a second call in the same frame returns 0.
Engine::Vector2 MobileInputs::GetMovement(Engine::Vector2 c) {
    const Engine::Vector2 result = c - pFingerPosition;
    if (world_ && world_->GetInput().TouchCount() > 0) pFingerPosition = world_->GetInput().GetTouch(0).position;
    return result;
}

void MobileInputs::Bind(Engine::TypeBuilder<MobileInputs>& b) {
    // The tuning of the current world's tracker.
    b.SharedField("log", &MobileInputs::log)
        .SharedField("swipeMaxDuration", &MobileInputs::swipeMaxDuration)
        .SharedField("swipeMinLength", &MobileInputs::swipeMinLength);
}

} // namespace VorplexTools::MobileInputs
