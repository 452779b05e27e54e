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

// One change of location runs at a time: the active level's unload, then the new load until it
// ends. A request that comes meanwhile waits for the change to end, and a later one takes the
// place of the one waiting, so the last request wins and one location is loaded in the end. A
// request without auto-unload is added beside the others at once.
class LevelManager : public Singleton<LevelManager> {
public:
    static void Bind(Engine::TypeBuilder<LevelManager>& b);
    void LoadLevel(int index, std::function<void()> onStartLoad = {},
                   std::function<void(float)> onProgressLoad = {}, std::function<void()> onFinishLoad = {},
                   bool autoUnload = true);
    void LoadLevel(Levels::LevelData* levelData, std::function<void()> onStartLoad = {},
                   std::function<void(float)> onProgressLoad = {}, std::function<void()> onFinishLoad = {},
                   bool autoUnload = true);
    // Unloads the first loaded copy with the id of the index's level data (one whose load has ended
    // and that is not unloaded already). It stays in the loaded list, and the active level data does
    // not change. With no such copy a warning is logged and `onFinishUnload` is not called.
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
    // A request that waits for its turn.
    struct Waiting {
        sLoadingLevelInfos info;
        Engine::Weak<Levels::LevelData> data;
        bool byData = false; // a load by level data, which may be gone by its turn
    };

    void Request(sLoadingLevelInfos info, Levels::LevelData* given, bool autoUnload);
    // Starts the change for the waiting request, unless one is under way.
    void Advance();
    void LoadWaiting();
    void AddLevel(const sLoadingLevelInfos& info, Levels::LevelData* given, bool byData, bool change);
    void EndChange();
    // What the next change unloads: the active level, or the scene a later load left without a
    // level; none when that is unloaded already.
    Levels::LevelData* UnloadTarget() const;

    Levels::LevelSequence* m_levelSequence = nullptr;
    std::vector<std::unique_ptr<Levels::LevelData>> m_loadedLevels;
    std::vector<sLoadingLevelInfos> m_loadingLevelsInfo;
    std::unique_ptr<Waiting> m_waiting;
    bool m_changing = false;
    // The copy whose load the change waits for, if the load has started and not ended.
    Levels::LevelData* m_changeLoad = nullptr;
    // The copy whose LoadLevel call is running.
    Levels::LevelData* m_startingLoad = nullptr;
    Engine::Weak<Levels::LevelData> m_activeLevelData;
};

} // namespace VorplexTools::Levels
