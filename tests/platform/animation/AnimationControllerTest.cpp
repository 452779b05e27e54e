/*
 * Checks how a controller's parameters take their defaults, change, and report changes or misuse.
 * Both tests build a fresh world and the same four-parameter controller on an object called
 * "Player", drive the setters, and compare what comes back through the getters. The first test
 * also records the change notices, the second the warnings sent to the log.
 */
#include "tests/support/TestWorld.h"

#include "platform/animation/AnimationController.h"
#include "platform/base/Log.h"
#include "platform/runtime/SceneObject.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Engine::Testing;

namespace {
// Collects warnings for as long as it is in scope. The listener captures this, so an instance must
// stay where it was built, and the destructor has to remove the listener before the vector goes
// away.
struct Warnings {
    std::vector<std::string> lines;
    ListenerId id;
    Warnings() {
        id = Debug::OnMessage().Add([this](const std::string& m, const std::string&, LogType t) {
            if (t == LogType::Warning) lines.push_back(m);
        });
    }
    ~Warnings() { Debug::OnMessage().Remove(id); }
};

AnimationController* MakeController(TestWorld& w) {
    auto* a = w.Create("Player")->AddComponent<AnimationController>();
    // After name and type come a float, an int and a bool default; the type decides which one
    // counts, so "tier" starts at 2. For the trigger the true is ignored.
    a->parameters = {{"speed", AnimatorParameterType::Float, 1.5f, 0, false},
                     {"isMoving", AnimatorParameterType::Bool, 0, 0, true},
                     {"tier", AnimatorParameterType::Int, 0, 2, false},
                     {"pop", AnimatorParameterType::Trigger, 0, 0, true}};
    return a;
}
} // namespace

TEST(AnimationController, DeclaredParametersStartAtTheirDefaultsAndChange) {
    TestWorld w;
    AnimationController* a = MakeController(w);
    std::vector<std::string> changed;
    a->OnParameterChanged.Add([&](const std::string& n) { changed.push_back(n); });

    EXPECT_FLOAT_EQ(a->GetFloat("speed"), 1.5f);
    EXPECT_TRUE(a->GetBool("isMoving"));
    EXPECT_EQ(a->GetInteger("tier"), 2);
    EXPECT_FALSE(a->IsTriggerSet("pop")); // a trigger starts cleared

    a->SetFloat("speed", 3);
    a->SetFloat("speed", 3); // no change, no notice
    a->SetBool("isMoving", false);
    a->SetInteger("tier", 4);
    a->SetTrigger("pop");
    EXPECT_FLOAT_EQ(a->GetFloat("speed"), 3);
    EXPECT_FALSE(a->GetBool("isMoving"));
    EXPECT_EQ(a->GetInteger("tier"), 4);
    // Five setter calls give four notices, because the second write of 3 to "speed" changed
    // nothing. The order is that of the calls.
    EXPECT_EQ(changed, (std::vector<std::string>{"speed", "isMoving", "tier", "pop"}));

    // Consuming reads the trigger and clears it in one step, so the second call finds nothing.
    EXPECT_TRUE(a->ConsumeTrigger("pop"));
    EXPECT_FALSE(a->ConsumeTrigger("pop"));
    a->SetTrigger("pop");
    a->ResetTrigger("pop");
    EXPECT_FALSE(a->IsTriggerSet("pop"));
}

TEST(AnimationController, UnknownOrMistypedParametersWarnOnceAndChangeNothing) {
    TestWorld w;
    AnimationController* a = MakeController(w);
    Warnings warnings;
    a->SetBool("inWater", true);
    a->SetBool("inWater", true);
    EXPECT_FALSE(a->GetBool("inWater"));
    a->SetBool("speed", true);
    EXPECT_FLOAT_EQ(a->GetFloat("speed"), 1.5f);
    // Three calls named "inWater", one of them a getter, yet it appears once. The mistyped write
    // is a separate complaint, and the float keeps its 1.5.
    EXPECT_EQ(warnings.lines,
              (std::vector<std::string>{
                  "AnimationController on Player: no parameter \"inWater\"",
                  "AnimationController on Player: parameter \"speed\" is a Float, not a Bool"}));

    // An earlier warning about a name does not block it: once declared, it can be set and read.
    a->AddParameter("inWater", AnimatorParameterType::Bool);
    a->SetBool("inWater", true);
    EXPECT_TRUE(a->GetBool("inWater"));
}
