#pragma once
// A level sequence made of loops, each a cycle of steps; each step picks one of its level data in an
// order shuffled from a seed. A loop serves the indices from its minimum up to the next loop's.
// Answers are cached for the run; each is a pure function of the index, m_seed and the lists.
#include "toolkit/levels/LevelSequence.h"
#include "toolkit/levels/ToolkitLevelsTypes.h"

#include "platform/base/Random.h"
#include "platform/reflection/Binding.h"

#include <map>
#include <vector>

namespace VorplexTools::Levels {

class LevelSequenceByLoopAndStep : public LevelSequence {
public:
    static void Bind(Engine::TypeBuilder<LevelSequenceByLoopAndStep>& b);
    struct Step {
        static void Bind(Engine::TypeBuilder<Step>& b);
        std::vector<LevelData*> m_levels;

        int LevelCount() const { return static_cast<int>(m_levels.size()); }
        LevelData* GetLevel(int i) const { return m_levels[static_cast<std::size_t>(i)]; }
        // The entry at i mod c of the order shuffled from seed + i / c (c levels in the step).
        LevelData* GetLevel(int index, int seed) const;
    };

    struct Loop {
        static void Bind(Engine::TypeBuilder<Loop>& b);
        int m_levelMin = 0;
        std::vector<Step> m_steps;

        int LevelMin() const { return m_levelMin; }
        int NumberOfStep() const { return static_cast<int>(m_steps.size()); }
        const Step& GetStep(int i) const { return m_steps[static_cast<std::size_t>(i)]; }
        // The step at (index - minimum) mod s answers for the absolute index.
        LevelData* GetLevel(int index, int seed) const;
    };

    LevelData* GetLevel(int index) override;
    // The scene entries of every step of every loop, in order; the default level is not one.
    std::vector<SceneLevelData*> GetSceneLevelsData() override;
    // Rejects a loop without steps and a step without level data.
    void Validate(Engine::ReadContext& ctx) override;

    // The list with its first element first, then, while elements remain, the one at a mod (count
    // left), where a is the first draw of a generator made from that seed.
    template <typename T> static std::vector<T> ShuffleOrdered(const std::vector<T>& list, int seed) {
        if (list.empty()) return {};
        const int a = Engine::SeededRandom(seed).Next();
        std::vector<T> work(list.begin() + 1, list.end());
        std::vector<T> result{list.front()};
        while (!work.empty()) {
            const std::size_t j = static_cast<std::size_t>(a) % work.size();
            result.push_back(work[j]);
            work.erase(work.begin() + static_cast<std::ptrdiff_t>(j));
        }
        return result;
    }

    const std::map<int, LevelData*>& CachedLevels() const { return m_cachedLevels; }

private:
    LevelData* Answer(LevelData* level) { return m_cachedLevel = level; }

    LevelData* m_defaultlevel = nullptr;
    int m_seed = 0;
    std::vector<Loop> m_loops;
    std::map<int, LevelData*> m_cachedLevels;
    LevelData* m_cachedLevel = nullptr;
};

} // namespace VorplexTools::Levels
