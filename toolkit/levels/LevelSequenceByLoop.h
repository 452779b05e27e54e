#pragma once
// Level sequences over one authored list: index i < n gives entry i; past the end the list loops back
// to the reset index r, so i >= n gives entry r + (i - n) mod (n - r). The hub kind also answers its
// hub level for every negative index.
#include "platform/reflection/Binding.h"
#include "toolkit/levels/LevelSequence.h"
#include "toolkit/levels/ToolkitLevelsTypes.h"

#include <string>
#include <vector>

namespace VorplexTools::Levels {

// The looping lookup both kinds share; null (and an error logged) outside the list.
LevelData* LoopedLevel(const std::vector<LevelData*>& levels, int resetIndex, int index,
                       const std::string& kind);
// Rejects a list the lookup cannot work with: empty, or a reset index outside [0, n).
void ValidateLoop(const std::vector<LevelData*>& levels, int resetIndex, Engine::ReadContext& ctx);

class LevelSequenceByLoop : public LevelSequence {
public:
    static void Bind(Engine::TypeBuilder<LevelSequenceByLoop>& b);
    LevelData* GetLevel(int index) override;
    std::vector<SceneLevelData*> GetSceneLevelsData() override;
    void Validate(Engine::ReadContext& ctx) override;

    int NbLevels() const { return static_cast<int>(m_levelsData.size()); }
    int MaxIndex() const { return NbLevels() - 1; }

private:
    std::vector<LevelData*> m_levelsData;
    int m_resetIndex = 0;
};

class LevelSequenceByLoopAndHub : public LevelSequence {
public:
    static void Bind(Engine::TypeBuilder<LevelSequenceByLoopAndHub>& b);
    LevelData* GetLevel(int index) override;
    // The list's scene entries, then the hub when it is one.
    std::vector<SceneLevelData*> GetSceneLevelsData() override;
    void Validate(Engine::ReadContext& ctx) override;

    int NbLevels() const { return static_cast<int>(m_levelsData.size()); }
    int MaxIndex() const { return NbLevels() - 1; }

private:
    LevelData* m_hubData = nullptr;
    std::vector<LevelData*> m_levelsData;
    int m_resetIndex = 0;
};

} // namespace VorplexTools::Levels
