#pragma once
// The autoplay bot: a player made of code. Each frame it looks at the scene (AutoplayEyes), keeps a
// plan (the next goal and why, written to the log when it changes) and acts only through the input
// service, as a person's fingers would: a joystick drag to walk, taps on buttons, drags on the sieve
// and the crucible. It never touches the store or calls the game. Its seed varies its small choices
// (where the thumb rests, which way it steps round an obstacle, how wide it swings the sieve); it
// draws from a generator of its own, so the game's random numbers stay the game's.
#include "app/autoplay/AutoplayEyes.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace Engine {
class World;
}

namespace Placer {

class Autoplay {
public:
    explicit Autoplay(std::int64_t seed);

    // Before the frame that runs to `gameTime`: injects this frame's input.
    void Act(Engine::World& world, double gameTime);

    // The current goal, as logged ("pay TechTable: 5 GOLD, have 5").
    const std::string& GoalText() const { return goalText_; }

private:
    enum class GoalKind { None, Pay, Convert, Sieve, Melt, River, Collect };
    struct Goal {
        GoalKind kind = GoalKind::None;
        std::string name;
        Engine::Vector2 at{};
        std::string why;
    };

    Goal Plan(const Bot::Sight& s);
    bool Produce(const Bot::Sight& s, CurrencyType c, int need, int depth, Goal& out);
    bool Producible(const Bot::Sight& s, CurrencyType c, int depth) const;
    void Pursue(Engine::World& world, const Bot::Sight& s, double t);
    bool StillWorthStaying(const Bot::Sight& s) const;
    Engine::Vector2 RiverPoint(const Bot::Sight& s);
    Engine::Vector2 NextWaypoint(const Bot::Sight& s, Engine::Vector2 target);

    // A line in the log, with the game time.
    void Say(const std::string& line) const;

    // Hands.
    void WalkToward(Engine::World& world, const Bot::Sight& s, Engine::Vector2 direction);
    void Lift(Engine::World& world);
    bool Tap(Engine::World& world, const std::string& path);
    void Drag(Engine::World& world, const std::string& path, double t);

    std::mt19937 rng_;
    std::string goalText_;
    Goal goal_;
    double goalSince_ = 0;
    double replanAt_ = 0;
    double waitUntil_ = 0;
    bool tapUpNext_ = false;
    enum class Finger { Up, Joystick, Drag } finger_ = Finger::Up;
    Engine::Vector2 thumb_{};      // where the joystick finger went down
    Engine::Vector2 lastPush_{};   // where it was moved last
    Engine::Vector2 dragOrigin_{};
    int dragStep_ = 0;
    double miniGameSeen_ = -1;     // when the running mini-game was first seen
    float swing_ = 60;             // pixels each side of the sieve's or crucible's point
    float thumbJitter_ = 0;
    // Standing still at a zone, and since when (a mini-game that did not start is given up).
    bool arrived_ = false;
    double arrivedAt_ = 0;
    // Getting unstuck: where the player was a moment ago, and a sidestep in progress.
    Engine::Vector2 lastSpot_{};
    double lastSpotAt_ = 0;
    double sidestepUntil_ = 0;
    Engine::Vector2 sidestep_{};
    int riverEnd_ = 0; // which end of the river it walks toward
    int pieceValue_[4] = {1, 1, 1, 1}; // what one loose piece of each resource was seen to be worth
    bool Ignored(Engine::Vector2 piece, double t) const;
    bool Takeable(const Bot::Sight& s, const Bot::Loose& l) const;
    struct IgnoredPiece {
        Engine::Vector2 at{};
        double until = 0;
    };
    std::vector<IgnoredPiece> ignored_; // pieces the player stood by and did not take
    double now_ = 0;
    std::string skipName_;          // a goal given up, left alone for a while
    double skipUntil_ = 0;
};

} // namespace Placer
