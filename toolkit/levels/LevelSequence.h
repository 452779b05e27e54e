#pragma once
// A level sequence: which level data belongs to level index i, for every index the player can reach,
// including indices beyond the authored list.
#include "platform/resources/DataAsset.h"

#include <vector>

namespace VorplexTools::Levels {

class LevelData;
class SceneLevelData;

class LevelSequence : public Engine::DataAsset {
public:
    // Null when the sequence has no level for the index (the reason is logged).
    virtual LevelData* GetLevel(int index) = 0;
    // The sequence's entries that are scene level data, in order, duplicates kept.
    virtual std::vector<SceneLevelData*> GetSceneLevelsData() = 0;
};

} // namespace VorplexTools::Levels
