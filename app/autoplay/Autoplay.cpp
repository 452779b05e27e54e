#include "app/autoplay/Autoplay.h"

#include "platform/base/Log.h"
#include "platform/input/Input.h"
#include "platform/pointer/PointerContacts.h"
#include "platform/runtime/World.h"
#include "platform/ui/UISystem.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Placer {

using Bot::Sight;
using Engine::Vector2;

namespace {

constexpr int kFinger = 0;
constexpr double kReplanSeconds = 0.25;
constexpr double kAfterTapSeconds = 0.6;       // a button's menu or panel changing
constexpr double kMiniGameSettleSeconds = 0.8; // the camera moving onto the mini-game
constexpr double kGiveUpSeconds = 40;          // a goal that takes this long is left for a while
constexpr float kArrive = 0.45f;               // how near the middle of a zone is near enough
constexpr float kCollectReach = 1.5f;          // well inside the pull of the player's reach
constexpr float kNearbyPieces = 7;             // pieces this close are picked up on the way
constexpr float kBodyClearance = 0.7f;         // the player's radius and a little air
constexpr int kBatchPieces = 10;               // input gathered before a long walk to convert it

const char* Name(CurrencyType c) {
    return ToString(c);
}

float Dist(Vector2 a, Vector2 b) {
    return glm::length(a - b);
}

// Whether the segment a-b passes through the box grown by `margin`.
bool Crosses(Vector2 a, Vector2 b, const Bot::GroundBox& box, float margin) {
    const Vector2 lo = box.centre - box.half - Vector2(margin), hi = box.centre + box.half + Vector2(margin);
    float t0 = 0, t1 = 1;
    const Vector2 d = b - a;
    for (int axis = 0; axis < 2; ++axis) {
        if (std::fabs(d[axis]) < 1e-6f) {
            if (a[axis] < lo[axis] || a[axis] > hi[axis]) return false;
            continue;
        }
        float ta = (lo[axis] - a[axis]) / d[axis], tb = (hi[axis] - a[axis]) / d[axis];
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1) return false;
    }
    return true;
}

int Rank(Bot::PayPlace::Kind k) {
    // The coach ends the location, so it is what the bot saves for; then the table, whose tiers raise
    // the level that opens spots; then the spots.
    switch (k) {
    case Bot::PayPlace::Kind::Coach: return 0;
    case Bot::PayPlace::Kind::Table: return 1;
    case Bot::PayPlace::Kind::Spot: return 2;
    }
    return 3;
}

// How far along the chain a resource is: dirt, nuggets, bars, jewelry.
int WorkRank(CurrencyType c) {
    switch (c) {
    case CurrencyType::DIRT: return 0;
    case CurrencyType::NUGGET: return 1;
    case CurrencyType::GOLD: return 2;
    case CurrencyType::JEWELRY: return 3;
    default: return 0;
    }
}

} // namespace

Autoplay::Autoplay(std::int64_t seed) : rng_(static_cast<std::uint32_t>(seed * 2654435761u + 12345u)) {
    std::uniform_real_distribution<float> swing(50, 70), jitter(-20, 20);
    swing_ = swing(rng_);
    thumbJitter_ = jitter(rng_);
    riverEnd_ = static_cast<int>(rng_() & 1u);
}

void Autoplay::Say(const std::string& line) const {
    char at[32];
    std::snprintf(at, sizeof at, "%.2f", now_);
    Engine::Debug::Log("autoplay " + std::string(at) + " s: " + line);
}

void Autoplay::Act(Engine::World& world, double t) {
    now_ = t;
    Engine::Input& input = world.GetInput();
    if (tapUpNext_) {
        input.InjectUp(kFinger);
        tapUpNext_ = false;
        return;
    }
    if (t < waitUntil_) return;
    const Sight s = Bot::Look(world);
    for (const Bot::Loose& l : s.loose) pieceValue_[std::clamp(static_cast<int>(l.type), 0, 3)] = std::max(1, l.value);

    // Buttons first: a won location's card, the play button, a mini-game's collect button.
    for (const std::string* path : {&s.continuePath, &s.playPath, &s.sieveCollectPath, &s.meltCollectPath}) {
        if (path->empty()) continue;
        if (finger_ != Finger::Up) {
            Lift(world);
            return;
        }
        if (Tap(world, *path)) {
            Say("tap " + *path);
            waitUntil_ = t + kAfterTapSeconds;
            miniGameSeen_ = -1;
            goal_ = {};
            return;
        }
    }
    const Bot::MiniGameSpot* running = s.sieve.running ? &s.sieve : (s.melt.running ? &s.melt : nullptr);
    if (running) {
        if (miniGameSeen_ < 0) {
            miniGameSeen_ = t;
            if (finger_ != Finger::Up) Lift(world);
            return;
        }
        if (t - miniGameSeen_ < kMiniGameSettleSeconds || running->dragPath.empty()) return;
        Drag(world, running->dragPath, t);
        return;
    }
    if (finger_ == Finger::Drag) {
        Lift(world);
        return;
    }
    miniGameSeen_ = -1;
    if (!s.inGame || !s.playerFound || s.inMiniGame) return;
    Pursue(world, s, t);
}

Autoplay::Goal Autoplay::Plan(const Sight& s) {
    Goal g;
    auto skipped = [&](const std::string& name) { return name == skipName_ && goalSince_ < skipUntil_; };
    // Whatever can be paid in full now, the coach first (it ends the location), then by rank and price.
    std::vector<const Bot::PayPlace*> places;
    for (const Bot::PayPlace& p : s.pay)
        if (p.price > 0 && !skipped(p.name)) places.push_back(&p);
    std::stable_sort(places.begin(), places.end(), [](const Bot::PayPlace* a, const Bot::PayPlace* b) {
        return Rank(a->kind) != Rank(b->kind) ? Rank(a->kind) < Rank(b->kind) : a->price < b->price;
    });
    for (const Bot::PayPlace* p : places)
        if (p->kind == Bot::PayPlace::Kind::Coach && s.Amount(p->currency) >= p->price)
            return {GoalKind::Pay, p->name, p->at,
                    "pay " + p->name + ": " + std::to_string(p->price) + " " + Name(p->currency) + ", have " +
                        std::to_string(s.Amount(p->currency)) + " (it ends the location)"};
    // Anything else affordable is bought, unless it spends what the coach is being saved up with.
    const Bot::PayPlace* coach = nullptr;
    for (const Bot::PayPlace* p : places)
        if (p->kind == Bot::PayPlace::Kind::Coach) coach = p;
    auto spare = [&](const Bot::PayPlace& p) {
        if (!coach || p.kind == Bot::PayPlace::Kind::Coach || p.currency != coach->currency) return s.Amount(p.currency);
        return s.Amount(p.currency) - coach->price;
    };
    for (const Bot::PayPlace* p : places)
        if (p->kind != Bot::PayPlace::Kind::Coach && spare(*p) >= p->price)
            return {GoalKind::Pay, p->name, p->at,
                    "pay " + p->name + ": " + std::to_string(p->price) + " " + Name(p->currency) + ", have " +
                        std::to_string(s.Amount(p->currency))};
    // Pieces lying close by are worth the few steps.
    const Bot::Loose* nearest = nullptr;
    for (const Bot::Loose& l : s.loose)
        if (Takeable(s, l) && Dist(l.at, s.player) < kNearbyPieces && (!nearest || Dist(l.at, s.player) < Dist(nearest->at, s.player)))
            nearest = &l;
    if (nearest && !skipped("pieces") && !(goal_.kind == GoalKind::Collect && goal_.name == "producer")) {
        g = {GoalKind::Collect, "pieces", nearest->at, std::string("pick up the ") + Name(nearest->type) + " lying near"};
        return g;
    }
    // Else save up for the first purchase the map can make the resource for.
    for (const Bot::PayPlace* p : places) {
        if (!Producible(s, p->currency, 0)) continue;
        const int need = p->price - s.Amount(p->currency);
        if (Produce(s, p->currency, need, 0, g)) {
            g.why += " (for " + p->name + ": " + std::to_string(need) + " " + Name(p->currency) + " more)";
            return g;
        }
    }
    // Nothing on sale can be made: keep the gold chain going.
    if (Produce(s, CurrencyType::NUGGET, 1, 0, g)) return g;
    return g;
}

bool Autoplay::Producible(const Sight& s, CurrencyType c, int depth) const {
    if (depth > 4) return false;
    if (c == CurrencyType::NUGGET && s.sieve.present && s.riverFound) return true;
    for (const Bot::Producer& p : s.producers)
        if (p.output == c) return true;
    if (c == CurrencyType::GOLD && s.melt.present && Producible(s, CurrencyType::NUGGET, depth + 1)) return true;
    for (const Bot::Converter& k : s.converters)
        if (k.output == c && k.input != c && Producible(s, k.input, depth + 1)) return true;
    return false;
}

bool Autoplay::Produce(const Sight& s, CurrencyType c, int need, int depth, Goal& out) {
    if (depth > 4) return false;
    auto skipped = [&](const std::string& name) { return name == skipName_ && goalSince_ < skipUntil_; };
    // Pieces of it lying on the map come first, unless a load waits for the sieve.
    const bool loaded = s.dirt >= 100 - 1e-3f || s.pans > 0;
    const Bot::Loose* nearest = nullptr;
    for (const Bot::Loose& l : s.loose)
        if (l.type == c && Takeable(s, l) && (!nearest || Dist(l.at, s.player) < Dist(nearest->at, s.player))) nearest = &l;
    if (nearest && !skipped("pieces") && !(c == CurrencyType::NUGGET && loaded)) {
        out = {GoalKind::Collect, "pieces", nearest->at, std::string("pick up ") + Name(c)};
        return true;
    }
    if (c == CurrencyType::NUGGET && !(s.sieve.present && s.riverFound)) {
        // No gold chain here: wait by whatever throws nuggets out.
        const Bot::Producer* best = nullptr;
        for (const Bot::Producer& p : s.producers)
            if (p.output == c && (!best || Dist(p.at, s.player) < Dist(best->at, s.player))) best = &p;
        if (!best || s.stackFull) return false;
        out = {GoalKind::Collect, "producer", best->at, std::string("wait by the station that makes ") + Name(c)};
        return true;
    }
    if (c == CurrencyType::NUGGET) {
        if (loaded && !skipped("sieve")) {
            out = {GoalKind::Sieve, "sieve", s.sieve.at, s.dirt >= 100 - 1e-3f ? "wash the full load at the sieve" : "wash a pan at the sieve"};
            return true;
        }
        out = {GoalKind::River, "river", RiverPoint(s), "fill the plate in the river (" +
                                                             std::to_string(static_cast<int>(s.dirt)) + "%)"};
        return true;
    }
    // The converter that takes the most worked input (bars sell for more than the nuggets melted into
    // them), the nearer of equals; the melting station for gold.
    const int pieces = (need + pieceValue_[static_cast<int>(c)] - 1) / pieceValue_[static_cast<int>(c)];
    const Bot::Converter* best = nullptr;
    auto better = [&](const Bot::Converter& a, const Bot::Converter& b) {
        if (WorkRank(a.input) != WorkRank(b.input)) return WorkRank(a.input) > WorkRank(b.input);
        return Dist(a.at, s.player) < Dist(b.at, s.player);
    };
    for (const Bot::Converter& k : s.converters) {
        if (k.output != c || k.input == c || skipped(k.name) || !Producible(s, k.input, depth + 1)) continue;
        if (!best || better(k, *best)) best = &k;
    }
    if (c == CurrencyType::GOLD && s.melt.present && !skipped("melt")) {
        const bool meltReady = s.Amount(CurrencyType::NUGGET) >= s.melt.needs;
        const bool queueReady = best && s.Amount(best->input) >= best->inputPerPiece;
        if (meltReady && (!queueReady || Dist(s.melt.at, s.player) < Dist(best->at, s.player))) {
            out = {GoalKind::Melt, "melt", s.melt.at,
                   "melt " + std::to_string(s.melt.needs) + " nuggets into gold"};
            return true;
        }
        if (!best) return Produce(s, CurrencyType::NUGGET, s.melt.needs - s.Amount(CurrencyType::NUGGET), depth + 1, out);
    }
    if (!best) return false;
    const int have = s.Amount(best->input);
    const int wanted = pieces * best->inputPerPiece;
    // Convert once the input covers the need, or a batch worth the walk has gathered.
    if (have >= best->inputPerPiece && (have >= wanted || have >= kBatchPieces || s.stackFull ||
                                        best->input != CurrencyType::NUGGET)) {
        out = {GoalKind::Convert, best->name, best->at,
               "turn " + std::string(Name(best->input)) + " into " + Name(c) + " at " + best->name};
        return true;
    }
    return Produce(s, best->input, wanted - have, depth + 1, out);
}

Vector2 Autoplay::RiverPoint(const Sight& s) {
    const Bot::GroundBox& r = s.river;
    const bool alongZ = r.half.y >= r.half.x;
    const float inset = 1.5f;
    Vector2 a = r.centre, b = r.centre;
    if (alongZ) {
        a.y -= r.half.y - inset;
        b.y += r.half.y - inset;
    } else {
        a.x -= r.half.x - inset;
        b.x += r.half.x - inset;
    }
    // Walk the river's length, toward the end near the sieve first; turn at each end.
    if (goal_.kind != GoalKind::River && s.sieve.present) riverEnd_ = Dist(a, s.sieve.at) < Dist(b, s.sieve.at) ? 0 : 1;
    Vector2 end = riverEnd_ == 0 ? a : b;
    if (r.Contains(s.player) && Dist(s.player, end) < 1.0f) {
        riverEnd_ = 1 - riverEnd_;
        end = riverEnd_ == 0 ? a : b;
    }
    if (!r.Contains(s.player, -0.5f)) {
        // Into the water first, at the nearest point of its middle line.
        Vector2 p = r.centre;
        if (alongZ) p.y = std::clamp(s.player.y, a.y, b.y);
        else p.x = std::clamp(s.player.x, a.x, b.x);
        return p;
    }
    return end;
}

Vector2 Autoplay::NextWaypoint(const Sight& s, Vector2 target) {
    // Round the first solid thing in the way: by the corner that makes the shorter walk.
    const Bot::GroundBox* block = nullptr;
    float blockDist = 1e9f;
    for (const Bot::GroundBox& b : s.solid) {
        if (b.Contains(target, kBodyClearance) || b.Contains(s.player, kBodyClearance * 0.5f)) continue;
        if (!Crosses(s.player, target, b, kBodyClearance)) continue;
        const float d = Dist(s.player, b.centre);
        if (d < blockDist) {
            blockDist = d;
            block = &b;
        }
    }
    if (!block) return target;
    const float m = kBodyClearance + 0.4f;
    Vector2 best = target;
    float bestLength = 1e9f;
    for (int sx = -1; sx <= 1; sx += 2)
        for (int sz = -1; sz <= 1; sz += 2) {
            const Vector2 corner = block->centre + Vector2(sx * (block->half.x + m), sz * (block->half.y + m));
            if (Crosses(s.player, corner, *block, kBodyClearance * 0.9f)) continue;
            const float length = Dist(s.player, corner) + Dist(corner, target);
            if (length < bestLength) {
                bestLength = length;
                best = corner;
            }
        }
    return best;
}

bool Autoplay::StillWorthStaying(const Sight& s) const {
    switch (goal_.kind) {
    case GoalKind::Pay:
        for (const Bot::PayPlace& p : s.pay)
            if (p.name == goal_.name) return p.price > 0 && s.Amount(p.currency) > 0;
        return false;
    case GoalKind::Collect:
        return goal_.name == "producer" && !s.stackFull;
    case GoalKind::Convert:
        for (const Bot::Converter& k : s.converters)
            if (k.name == goal_.name) return s.Amount(k.input) >= k.inputPerPiece;
        return false;
    default:
        return false;
    }
}

bool Autoplay::Takeable(const Sight& s, const Bot::Loose& l) const {
    if (Ignored(l.at, now_)) return false;
    // What the player refuses: anything stacked while the stack is full; a pan while its stack is
    // full or a load is on the plate.
    if (l.stacks && s.stackFull) return false;
    return l.type != CurrencyType::DIRT || (!s.panFull && s.pans < s.panLimit && !(s.dirt > 0));
}

bool Autoplay::Ignored(Vector2 piece, double t) const {
    for (const IgnoredPiece& i : ignored_)
        if (t < i.until && Dist(i.at, piece) < 0.8f) return true;
    return false;
}

void Autoplay::Pursue(Engine::World& world, const Sight& s, double t) {
    now_ = t;
    // Standing by a piece: give the pull a moment; one still lying there is not for this player now.
    if (arrived_ && goal_.kind == GoalKind::Collect && goal_.name == "producer") {
        if (StillWorthStaying(s) && t - arrivedAt_ < 20) return;
        arrived_ = false;
        goal_ = {};
    }
    if (arrived_ && goal_.kind == GoalKind::Collect) {
        if (t - arrivedAt_ < 0.8) return;
        for (const Bot::Loose& l : s.loose)
            if (Dist(l.at, goal_.at) < 0.6f) ignored_.push_back({l.at, t + 30});
        std::erase_if(ignored_, [t](const IgnoredPiece& i) { return i.until <= t; });
        arrived_ = false;
        goal_ = {};
    }
    // A piece not reached in a few seconds lies where the player cannot go.
    if (goal_.kind == GoalKind::Collect && goal_.name == "pieces" && !arrived_ && t - goalSince_ > 4) {
        ignored_.push_back({goal_.at, t + 30});
        goal_ = {};
    }
    if (goal_.kind != GoalKind::None && t - goalSince_ > kGiveUpSeconds) {
        Say("giving up on " + goal_.name + " for a while");
        skipName_ = goal_.name;
        skipUntil_ = t + 20;
        goal_ = {};
    }
    // Standing in a paying or converting zone: stay while it is worth it.
    if (arrived_ && (goal_.kind == GoalKind::Pay || goal_.kind == GoalKind::Convert)) {
        if (StillWorthStaying(s)) return;
        arrived_ = false;
        replanAt_ = t;
    }
    // At a mini-game's zone with the finger lifted: the run should have started.
    if (arrived_ && (goal_.kind == GoalKind::Sieve || goal_.kind == GoalKind::Melt)) {
        if (t - arrivedAt_ < 1.5) return;
        skipName_ = goal_.name;
        skipUntil_ = t + 5;
        arrived_ = false;
        replanAt_ = t;
    }
    if (t >= replanAt_ || goal_.kind == GoalKind::None) {
        Goal next = Plan(s);
        const bool changed = next.kind != goal_.kind || next.name != goal_.name;
        if (changed) {
            goalSince_ = t;
            arrived_ = false;
            if (next.kind != GoalKind::None)
                Say("next goal: " + next.why + " [at " + std::to_string(next.at.x) + "," +
                                   std::to_string(next.at.y) + " from " + std::to_string(s.player.x) + "," +
                                   std::to_string(s.player.y) + "]");
            goalText_ = next.why;
        }
        goal_ = next;
        replanAt_ = t + kReplanSeconds;
    }
    if (goal_.kind == GoalKind::None) {
        if (finger_ != Finger::Up) Lift(world);
        return;
    }
    Vector2 target = goal_.kind == GoalKind::River ? RiverPoint(s) : goal_.at;
    const float reach = goal_.kind == GoalKind::Collect ? kCollectReach : kArrive;
    if (goal_.kind != GoalKind::River && Dist(s.player, target) <= reach) {
        // There: lift the finger (which starts a mini-game at its station) and stand.
        if (finger_ != Finger::Up) Lift(world);
        if (!arrived_) arrivedAt_ = t;
        arrived_ = true;
        return;
    }
    // Stuck against something: a short step to one side.
    if (t - lastSpotAt_ > 1.0) {
        if (finger_ == Finger::Joystick && Dist(lastSpot_, s.player) < 0.3f && t >= sidestepUntil_) {
            const Vector2 to = glm::normalize(target - s.player + Vector2(1e-4f));
            sidestep_ = (rng_() & 1u) ? Vector2(-to.y, to.x) : Vector2(to.y, -to.x);
            sidestepUntil_ = t + 0.6;
        }
        lastSpot_ = s.player;
        lastSpotAt_ = t;
    }
    Vector2 way = NextWaypoint(s, target);
    Vector2 dir = t < sidestepUntil_ ? sidestep_ : way - s.player;
    if (glm::length(dir) < 1e-4f) return;
    WalkToward(world, s, glm::normalize(dir));
}

void Autoplay::WalkToward(Engine::World& world, const Sight& s, Vector2 d) {
    Engine::Input& input = world.GetInput();
    Vector2 push(glm::dot(d, s.cameraRight), glm::dot(d, s.cameraForward));
    if (glm::length(push) < 1e-4f) return;
    push = glm::normalize(push) * (s.joystickRange * 0.95f);
    if (finger_ != Finger::Joystick) {
        if (finger_ == Finger::Drag) {
            Lift(world);
            return;
        }
        // The thumb rests in the lower middle of the screen, below the HUD's panels.
        thumb_ = Vector2(s.screenWidth * 0.5f + thumbJitter_, s.screenHeight * 0.3f);
        input.InjectDown(kFinger, thumb_);
        finger_ = Finger::Joystick;
        lastPush_ = thumb_;
        return;
    }
    const Vector2 to = thumb_ + push;
    if (Dist(to, lastPush_) < 1.5f) return;
    input.InjectMove(kFinger, to);
    lastPush_ = to;
}

void Autoplay::Lift(Engine::World& world) {
    if (finger_ == Finger::Up) return;
    world.GetInput().InjectUp(kFinger);
    finger_ = Finger::Up;
}

bool Autoplay::Tap(Engine::World& world, const std::string& path) {
    Vector2 centre{};
    if (!Engine::UISystem::ScreenCentreOf(world, path, centre)) return false;
    world.GetInput().InjectDown(kFinger, centre);
    tapUpNext_ = true;
    return true;
}

void Autoplay::Drag(Engine::World& world, const std::string& path, double) {
    Engine::Input& input = world.GetInput();
    if (finger_ != Finger::Drag) {
        if (finger_ != Finger::Up) {
            Lift(world);
            return;
        }
        Vector2 at{};
        if (!Engine::PointerContacts::ScreenPointOf(world, path, at)) return;
        input.InjectDown(kFinger, at);
        dragOrigin_ = at;
        dragStep_ = 0;
        finger_ = Finger::Drag;
        return;
    }
    // Side to side, a swing every few frames.
    ++dragStep_;
    if (dragStep_ % 6 != 0) return;
    const float side = (dragStep_ / 6) % 2 ? swing_ : -swing_;
    input.InjectMove(kFinger, dragOrigin_ + Vector2(side, 0));
}

} // namespace Placer
