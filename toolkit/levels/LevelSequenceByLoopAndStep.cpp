/*
 * Picks a level in stages: the last listed loop whose minimum is not above the index, then the
 * step at the index's phase in that loop, then an entry of that step's seed-shuffled order.
 * Searching from the back finds the nearest minimum only if the loops are listed by ascending
 * minimum. An index below every minimum is first moved up by whole cycles of the first loop. Loop
 * answers are cached per index and nothing here clears them, so later changes to the seed or lists
 * do not reach indices already asked.
 */
#include "toolkit/levels/LevelSequenceByLoopAndStep.h"

#include "platform/base/Log.h"
#include "platform/reflection/Reflection.h"
#include "platform/reflection/ValueCodec.h"
#include "toolkit/levels/SceneLevelData.h"

#include <cstdint>

namespace VorplexTools::Levels {

namespace {
// Seeds add up as 32-bit integers do, wrapping instead of overflowing.
int WrappingAdd(int a, std::int64_t b) {
    // Unsigned arithmetic is modulo 2^32, so 2147483647 + 1 gives -2147483648 where a signed sum
    // would be undefined.
    return static_cast<int>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

// Returns null so that a caller can log and leave in one statement.
LevelData* Refuse(const std::string& why) {
    Engine::Debug::LogError("[LevelSequenceByLoopAndStep] " + why);
    return nullptr;
}
} // namespace

LevelData* LevelSequenceByLoopAndStep::Step::GetLevel(int index, int seed) const {
    const int c = LevelCount();
    if (c == 0) return Refuse("a step without level data has no level for index " + std::to_string(index));
    // With 3 levels and seed 10, index 7 takes position 1 of the order shuffled from seed 12. The
    // remainder keeps the sign of the index: -4 % 3 is -1, refused below.
    const int position = index % c;
    if (position < 0) return Refuse("no step position for the negative index " + std::to_string(index));
    // ShuffleOrdered leaves the first element in front, so position 0 is the first authored level
    // whatever the seed.
    const std::vector<LevelData*> order = ShuffleOrdered(m_levels, WrappingAdd(seed, index / c));
    return order[static_cast<std::size_t>(position)];
}

LevelData* LevelSequenceByLoopAndStep::Loop::GetLevel(int index, int seed) const {
    const int s = NumberOfStep();
    if (s == 0) return Refuse("a loop without steps has no level for index " + std::to_string(index));
    // Widened first, because subtracting a minimum of opposite sign could overflow an int. Minimum
    // 10 with 3 steps sends index 14 to step 1.
    const std::int64_t step = (static_cast<std::int64_t>(index) - m_levelMin) % s;
    if (step < 0) return Refuse("index " + std::to_string(index) + " lies below the loop's minimum");
    return GetStep(static_cast<int>(step)).GetLevel(index, seed);
}

LevelData* LevelSequenceByLoopAndStep::GetLevel(int index) {
    // Null answers from a loop are cached too, so such a refusal is logged once per index.
    if (auto cached = m_cachedLevels.find(index); cached != m_cachedLevels.end())
        return Answer(cached->second);
    for (auto loop = m_loops.rbegin(); loop != m_loops.rend(); ++loop) {
        if (loop->LevelMin() > index) continue;
        LevelData* answer = loop->GetLevel(index, m_seed);
        m_cachedLevels[index] = answer;
        return Answer(answer);
    }
    // Without loops the default level serves every index, and it is not cached.
    if (m_loops.empty()) return Answer(m_defaultlevel);
    // Below every minimum: the same step phase of the first loop, k whole cycles later (k >= 1).
    const Loop& first = m_loops.front();
    const std::int64_t s = first.NumberOfStep();
    if (s == 0) return Refuse("the first loop has no step to reach index " + std::to_string(index) + " from");
    // Every minimum is above the index here, so the gap is at least 1. Rounding gap / s up gives
    // the fewest cycles that reach the minimum: minimum 10, 3 steps and index 5 give gap 5, k = 2
    // and shifted = 11, which is step 1.
    const std::int64_t gap = static_cast<std::int64_t>(first.LevelMin()) - index;
    const std::int64_t k = std::max<std::int64_t>(1, (gap + s - 1) / s);
    const int shifted = static_cast<int>(index + k * s);
    LevelData* answer = first.GetLevel(shifted, m_seed);
    // Under the index asked, which no loop serves: `shifted` may belong to a later loop, whose own
    // answer for it would then depend on which index was asked first.
    m_cachedLevels[index] = answer;
    return Answer(answer);
}

std::vector<SceneLevelData*> LevelSequenceByLoopAndStep::GetSceneLevelsData() {
    std::vector<SceneLevelData*> out;
    for (const Loop& loop : m_loops)
        for (const Step& step : loop.m_steps)
            for (LevelData* level : step.m_levels)
                if (auto* s = dynamic_cast<SceneLevelData*>(level)) out.push_back(s);
    return out;
}

void LevelSequenceByLoopAndStep::Validate(Engine::ReadContext& ctx) {
    // An empty loop list passes, as GetLevel then falls back to the default level.
    for (std::size_t l = 0; l < m_loops.size(); ++l) {
        const Loop& loop = m_loops[l];
        const std::string at = "m_loops[" + std::to_string(l) + "]";
        if (loop.m_steps.empty()) {
            Engine::FieldScope field(ctx, at + ".m_steps");
            ctx.Error("a loop needs at least one step");
        }
        for (std::size_t s = 0; s < loop.m_steps.size(); ++s)
            if (loop.m_steps[s].m_levels.empty()) {
                Engine::FieldScope field(ctx, at + ".m_steps[" + std::to_string(s) + "].m_levels");
                ctx.Error("a step needs at least one level data");
            }
    }
}

void LevelSequenceByLoopAndStep::Step::Bind(Engine::TypeBuilder<LevelSequenceByLoopAndStep::Step>& b) {
    b.Field("m_levels", &Step::m_levels);
}

void LevelSequenceByLoopAndStep::Loop::Bind(Engine::TypeBuilder<LevelSequenceByLoopAndStep::Loop>& b) {
    b.Field("m_levelMin", &Loop::m_levelMin).Field("m_steps", &Loop::m_steps);
}

// The cache members are left unbound: they are run state, not authored data.
void LevelSequenceByLoopAndStep::Bind(Engine::TypeBuilder<LevelSequenceByLoopAndStep>& b) {
    b.Base<LevelSequence>()
        .Field("m_defaultlevel", &LevelSequenceByLoopAndStep::m_defaultlevel)
        .Field("m_seed", &LevelSequenceByLoopAndStep::m_seed)
        .Field("m_loops", &LevelSequenceByLoopAndStep::m_loops);
}

} // namespace VorplexTools::Levels
