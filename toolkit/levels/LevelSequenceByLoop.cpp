/*
 * Maps a level index to an entry of an authored list, folding indices past the end back into the
 * tail that starts at the reset index. Both sequence kinds hand their own list and reset index to
 * one shared lookup and one shared validation; they differ in how they treat negative indices and
 * the hub. The lookup repeats the range checks itself, so data that failed validation gives a
 * logged error and null, not a read outside the list.
 */
#include "toolkit/levels/LevelSequenceByLoop.h"

#include "platform/base/Log.h"
#include "platform/reflection/Reflection.h"
#include "platform/reflection/ValueCodec.h"
#include "toolkit/levels/SceneLevelData.h"

namespace VorplexTools::Levels {

namespace {
void AddSceneLevels(const std::vector<LevelData*>& levels, std::vector<SceneLevelData*>& out) {
    // Null entries fail the cast and are skipped; list order and duplicates are kept.
    for (LevelData* l : levels)
        if (auto* s = dynamic_cast<SceneLevelData*>(l)) out.push_back(s);
}
} // namespace

LevelData* LoopedLevel(const std::vector<LevelData*>& levels, int resetIndex, int index,
                       const std::string& kind) {
    // Signed 64-bit, so a negative index compares as negative instead of turning into a huge
    // unsigned value.
    const std::int64_t n = static_cast<std::int64_t>(levels.size());
    std::int64_t position = index;
    // With 5 levels and reset index 2, index 9 gives 2 + (9 - 5) % 3 = 3. The checks on resetIndex
    // keep the divisor at 1 or more; with a bad one the position stays past the end and is refused
    // below.
    if (index >= n && resetIndex >= 0 && resetIndex < n)
        position = resetIndex + (index - n) % (n - resetIndex);
    if (position < 0 || position >= n) {
        Engine::Debug::LogError("[" + kind + "] level index " + std::to_string(index) + " is out of range (" +
                                std::to_string(n) + " levels, reset index " + std::to_string(resetIndex) +
                                ")");
        return nullptr;
    }
    return levels[static_cast<std::size_t>(position)];
}

void ValidateLoop(const std::vector<LevelData*>& levels, int resetIndex, Engine::ReadContext& ctx) {
    const int n = static_cast<int>(levels.size());
    // An empty list is reported alone, since no reset index could lie in [0, 0).
    if (n == 0) {
        Engine::FieldScope field(ctx, "m_levelsData");
        ctx.Error("a level sequence needs at least one level");
    } else if (resetIndex < 0 || resetIndex >= n) {
        Engine::FieldScope field(ctx, "m_resetIndex");
        ctx.Error("the reset index must lie in [0, " + std::to_string(n) + "), found " +
                  std::to_string(resetIndex));
    }
}

LevelData* LevelSequenceByLoop::GetLevel(int index) {
    return LoopedLevel(m_levelsData, m_resetIndex, index, "LevelSequenceByLoop");
}

std::vector<SceneLevelData*> LevelSequenceByLoop::GetSceneLevelsData() {
    std::vector<SceneLevelData*> out;
    AddSceneLevels(m_levelsData, out);
    return out;
}

void LevelSequenceByLoop::Validate(Engine::ReadContext& ctx) {
    ValidateLoop(m_levelsData, m_resetIndex, ctx);
}

LevelData* LevelSequenceByLoopAndHub::GetLevel(int index) {
    // Answered before the shared lookup, which would log an error for a negative index. An unset
    // hub gives null silently.
    if (index < 0) return m_hubData;
    return LoopedLevel(m_levelsData, m_resetIndex, index, "LevelSequenceByLoopAndHub");
}

std::vector<SceneLevelData*> LevelSequenceByLoopAndHub::GetSceneLevelsData() {
    std::vector<SceneLevelData*> out;
    AddSceneLevels(m_levelsData, out);
    // An unset hub fails the cast and adds nothing.
    if (auto* hub = dynamic_cast<SceneLevelData*>(m_hubData)) out.push_back(hub);
    return out;
}

void LevelSequenceByLoopAndHub::Validate(Engine::ReadContext& ctx) {
    ValidateLoop(m_levelsData, m_resetIndex, ctx);
}

// ValidateLoop reports its errors under these same field names, so rename them together.
void LevelSequenceByLoop::Bind(Engine::TypeBuilder<LevelSequenceByLoop>& b) {
    b.Base<LevelSequence>()
        .Field("m_levelsData", &LevelSequenceByLoop::m_levelsData)
        .Field("m_resetIndex", &LevelSequenceByLoop::m_resetIndex);
}

void LevelSequenceByLoopAndHub::Bind(Engine::TypeBuilder<LevelSequenceByLoopAndHub>& b) {
    b.Base<LevelSequence>()
        .Field("m_hubData", &LevelSequenceByLoopAndHub::m_hubData)
        .Field("m_levelsData", &LevelSequenceByLoopAndHub::m_levelsData)
        .Field("m_resetIndex", &LevelSequenceByLoopAndHub::m_resetIndex);
}

} // namespace VorplexTools::Levels
