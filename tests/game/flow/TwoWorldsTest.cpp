#include "tests/game/flow/GameScene.h"

#include "platform/base/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

using namespace Engine;
using Engine::Testing::TestWorld;
using namespace GameFlowTests;

namespace {

// One player's session: the generator's seed, then Play pressed and a walk with the joystick.
struct Plan {
    std::int64_t seed;
    Vector2 push; // from where the finger lands, in screen pixels
    int walkFrames;
};
constexpr int kFrames = 480;

// What a run leaves behind: the store, the analytics log and the generator's next draw.
struct Outcome {
    std::map<std::string, std::string> store;
    std::vector<std::string> analytics;
    int nextDraw = 0;
};

class Session {
public:
    explicit Session(Plan plan) : plan_(plan), scene_(std::make_unique<GameScene>()) {}

    // This session's input for one frame, then the frame.
    void Frame(int frame) {
        TestWorld& w = scene_->w;
        const Vector2 press(270, 800);
        if (frame == 0) {
            World::CurrentScope scope(w.world());
            Random::InitState(plan_.seed);
            ASSERT_TRUE(UISystem::ScreenCentreOf(w.world(), "MainMenu/Body/Play", playButton_));
            w.TouchDown(playButton_);
        } else if (frame == 1) {
            w.TouchUp();
        } else if (frame == 90) {
            w.TouchDown(press);
        } else if (frame > 90 && frame <= 90 + plan_.walkFrames) {
            w.TouchMove(press + plan_.push * std::min(1.0f, (frame - 90) / 10.0f));
        } else if (frame == 91 + plan_.walkFrames) {
            w.TouchUp();
        }
        w.Step();
    }

    Outcome Result() {
        World::CurrentScope scope(scene_->w.world());
        Outcome out;
        for (const auto& [key, value] : scene_->store.All())
            out.store[key] = std::visit(
                [](const auto& v) {
                    if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>)
                        return "s:" + v;
                    else
                        return std::to_string(v);
                },
                value);
        for (const AnalyticsEvent& e : scene_->analytics.Events())
            out.analytics.push_back(ToJsonLine(e));
        out.nextDraw = Random::Range(0, 1 << 30);
        return out;
    }

private:
    Plan plan_;
    std::unique_ptr<GameScene> scene_;
    Vector2 playButton_{};
};

Outcome Alone(const Plan& plan) {
    Session s(plan);
    for (int f = 0; f < kFrames; ++f)
        s.Frame(f);
    return s.Result();
}

} // namespace

// Two game worlds in one process, stepped frame by frame in turn with their own inputs and seeds,
// each end with the store and analytics log they end with alone: nothing one world holds leaks into
// the other.
TEST(TwoWorlds, SteppedInTurnEachEndsAsItDoesAlone) {
    const Plan a{11, {0, -220}, 150};
    const Plan b{2027, {200, 120}, 60};
    const Outcome aloneA = Alone(a);
    const Outcome aloneB = Alone(b);
    ASSERT_FALSE(aloneA.analytics.empty());
    // Each part must differ between the sessions, or a world reading the other's would go unseen.
    EXPECT_NE(aloneA.store, aloneB.store) << "the two sessions must leave different stores";
    EXPECT_NE(aloneA.analytics, aloneB.analytics) << "the two sessions must log differently";
    EXPECT_NE(aloneA.nextDraw, aloneB.nextDraw) << "the two seeds must draw differently";

    Session first(a);
    Session second(b);
    for (int f = 0; f < kFrames; ++f) {
        first.Frame(f);
        second.Frame(f);
    }
    const Outcome togetherA = first.Result();
    const Outcome togetherB = second.Result();
    EXPECT_EQ(togetherA.store, aloneA.store);
    EXPECT_EQ(togetherA.analytics, aloneA.analytics);
    EXPECT_EQ(togetherA.nextDraw, aloneA.nextDraw);
    EXPECT_EQ(togetherB.store, aloneB.store);
    EXPECT_EQ(togetherB.analytics, aloneB.analytics);
    EXPECT_EQ(togetherB.nextDraw, aloneB.nextDraw);
}
