/*
 * Checks the numbers that float up from a spot when an amount is gained or paid.
 * FXManager::ShowAmount either adds to a live number or spawns one from the template, and returns
 * the number it used, so comparing the returned pointers tells a merge from a new spawn. The
 * timings are set by the fixture and the tests step the world past them one after another: first
 * the merge time, then the lifetime.
 */
#include "tests/support/TestWorld.h"

#include "game/core/FXManager.h"
#include "game/core/FloatingNumber.h"

#include "platform/runtime/CodeTemplate.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Engine::Testing;

namespace {
struct Numbers : TestWorld {
    // Runs for each number spawned. The short merge time against the one-second lifetime leaves a
    // long stretch in which a number is still visible but takes no more amounts.
    CodeTemplate number{"Number", [](SceneObject& o) {
                            auto* n = o.AddComponent<FloatingNumber>();
                            n->_text = o.AddComponent<Text>();
                            n->_lifetime = 1.0f;
                            n->_mergeTime = 0.3f;
                            n->_rise = 2.0f;
                        }};
    FXManager* fx = nullptr;
    SceneObject* spot = nullptr;
    SceneObject* other = nullptr;
    Numbers() {
        fx = Create("FX")->AddComponent<FXManager>();
        fx->m_floatingNumber = &number;
        fx->m_numberHeight = 2;
        spot = Create("Spot");
        other = Create("Other");
        Step();
    }
    static std::string TextOf(FloatingNumber* n) { return n->Owner().GetComponent<Text>()->GetText(); }
};
} // namespace

// Amounts for one spot and sign add up while its number is young; another spot, the other sign or
// an older number get numbers of their own. Each rises, fades and is gone after its lifetime.
TEST(FloatingNumbers, AmountsOfOneSpotAddUpWhileYoungThenRiseFadeAndGo) {
    Numbers w;
    FloatingNumber* gain = w.fx->ShowAmount(*w.spot, {1, 0, 0}, 10);
    ASSERT_NE(gain, nullptr);
    EXPECT_EQ(Numbers::TextOf(gain), "+10");
    EXPECT_FLOAT_EQ(gain->GetTransform().Position().y, 2.0f) << "above the spot";
    w.Step();
    EXPECT_EQ(w.fx->ShowAmount(*w.spot, {1, 0, 0}, 2), gain) << "young: merged";
    EXPECT_EQ(Numbers::TextOf(gain), "+12");
    FloatingNumber* pay = w.fx->ShowAmount(*w.spot, {1, 0, 0}, -5);
    EXPECT_NE(pay, gain) << "a payment does not cancel a gain";
    EXPECT_EQ(Numbers::TextOf(pay), "-5");
    EXPECT_NE(w.fx->ShowAmount(*w.other, {0, 0, 0}, 3), gain) << "another spot";
    EXPECT_EQ(w.fx->ShowAmount(*w.spot, {0, 0, 0}, 0), nullptr) << "nothing to show";
    // The number already holds 12, so the sum is 123468, which is cut down to 123K. The position
    // differs from the first call, yet the number is found by its spot and sign.
    EXPECT_EQ(Numbers::TextOf(w.fx->ShowAmount(*w.spot, {0, 0, 0}, 123456)), "+123K")
        << "merged and shortened";

    // The number started at height 2 and rises 2 in all, so a height above 3 means that more than
    // half of the way is done.
    w.Advance(0.6);
    EXPECT_GT(gain->GetTransform().Position().y, 3.0f) << "it rises";
    const Text* text = gain->Owner().GetComponent<Text>();
    EXPECT_LT(text->color.a, 1.0f) << "fading in the second half";
    FloatingNumber* late = w.fx->ShowAmount(*w.spot, {1, 0, 0}, 1);
    EXPECT_NE(late, gain) << "too old to take more";
    // The number is destroyed during the next advance, so it is watched through a weak reference;
    // the raw pointer must not be followed after that. The late one is then about 0.6 s old and
    // still has time left.
    const Weak<FloatingNumber> first(gain);
    w.Advance(0.6);
    EXPECT_EQ(first.Get(), nullptr) << "gone after its lifetime";
    EXPECT_NE(Weak<FloatingNumber>(late).Get(), nullptr);
}

// Without a template, or in a scene without an effects manager, nothing is shown and nothing fails.
TEST(FloatingNumbers, NoTemplateOrNoManagerShowsNothing) {
    TestWorld w;
    SceneObject* spot = w.Create("Spot");
    // There is no manager in the world yet, so the static call has to return without effect.
    FXManager::Amount(*spot, {0, 0, 0}, 5);
    auto* fx = w.Create("FX")->AddComponent<FXManager>();
    w.Step();
    EXPECT_EQ(fx->ShowAmount(*spot, {0, 0, 0}, 5), nullptr);
}
