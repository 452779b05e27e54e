#pragma once
// The level manager: turns a level index into level data through its level sequence, unloads the
// active level when asked, loads a fresh copy of the new level's data, and reports start, progress
// and end through callbacks. It lives in the game's scene and is never made on demand.
#include "platform/reflection/Binding.h"
#include "toolkit/core/singletons/Singleton.h"
#include "toolkit/levels/LevelData.h"
#include "toolkit/levels/ToolkitLevelsTypes.h"

#include <functional>
#include <memory>
#include <vector>

namespace VorplexTools::Levels {

class Level;
class LevelSequence;

// One load request; any callback may be empty.
struct sLoadingLevelInfos {
    int _index = -1; // -1 for a load by level data
    std::function<void()> _onStartLoad;
    std::function<void(float)> _onProgressLoad;
    std::function<void()> _onFinishLoad;
};

class LevelManager : public Singleton<LevelManager> {
public:
    static void Bind(Engine::TypeBuilder<LevelManager>& b);
    void LoadLevel(int index, std::function<void()> onStartLoad = {},
                   std::function<void(float)> onProgressLoad = {}, std::function<void()> onFinishLoad = {},
                   bool autoUnload = true);
    void LoadLevel(Levels::LevelData* levelData, std::function<void()> onStartLoad = {},
                   std::function<void(float)> onProgressLoad = {}, std::function<void()> onFinishLoad = {},
                   bool autoUnload = true);
    // Unloads the first loaded copy with the id of the index's level data. It stays in the loaded
    // list, and the active level data does not change. With no such copy a warning is logged and
    // `onFinishUnload` is not called.
    void Unload(int index, std::function<void()> onFinishUnload);

    Levels::LevelData* ActiveLevelData() const { return m_activeLevelData.Get(); }
    void SetActiveLevelData(Levels::LevelData* data) { m_activeLevelData.Reset(data); }
    Levels::Level* ActiveLevel() const;
    template <typename T> T* GetActiveLevel() const { return dynamic_cast<T*>(ActiveLevel()); }
    template <typename T> T* GetActiveLevelData() const { return dynamic_cast<T*>(ActiveLevelData()); }

    // Every copy given a load, in load order.
    const std::vector<std::unique_ptr<Levels::LevelData>>& GetAllLoadedLevelData() const {
        return m_loadedLevels;
    }
    // `index` must lie in the loaded list.
    Levels::LevelData* GetLoadedLevelDataAt(int index) const;
    // The number of load requests, whether or not they loaded anything.
    int LoadedLevelDataCount() const { return static_cast<int>(m_loadingLevelsInfo.size()); }

    Levels::LevelSequence* LevelSequence() const { return m_levelSequence; }
    Levels::LevelSequence* GetLevelSequence() const { return m_levelSequence; }
    void SetLevelSequence(Levels::LevelSequence* sequence) { m_levelSequence = sequence; }

private:
    void Request(sLoadingLevelInfos info, Levels::LevelData* given, bool autoUnload);
    void AddLevel(const sLoadingLevelInfos& info, Levels::LevelData* given);

    Levels::LevelSequence* m_levelSequence = nullptr;
    std::vector<std::unique_ptr<Levels::LevelData>> m_loadedLevels;
    std::vector<sLoadingLevelInfos> m_loadingLevelsInfo;
    // The request waiting for the active level's unload, if one is.
    struct PendingLoad {
        sLoadingLevelInfos info;
        Engine::Weak<Levels::LevelData> data;
        bool hadData = false;
    };
    std::shared_ptr<PendingLoad> m_pendingLoad;
    Engine::Weak<Levels::LevelData> m_activeLevelData;
};

} // namespace VorplexTools::Levels
