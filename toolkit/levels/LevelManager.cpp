/*
 * Queues level requests and runs them as changes. With auto-unload, a request passes through
 * Advance, an unload if there is a target, LoadWaiting, AddLevel and EndChange, which calls
 * Advance again for a request that arrived meanwhile. m_changing stays set along that path, while
 * requests without auto-unload go straight to AddLevel. Unloads and loads may finish inside their
 * call or later, and either way the change has to reach EndChange, or waiting requests would never
 * start.
 */
#include "toolkit/levels/LevelManager.h"

#include "platform/base/Event.h"
#include "platform/base/Log.h"
#include "platform/reflection/Reflection.h"
#include "toolkit/levels/Level.h"
#include "toolkit/levels/LevelSequence.h"

#include <cassert>
#include <utility>

namespace VorplexTools::Levels {

void LevelManager::LoadLevel(int index, std::function<void()> onStartLoad,
                             std::function<void(float)> onProgressLoad, std::function<void()> onFinishLoad,
                             bool autoUnload) {
    Request({index, std::move(onStartLoad), std::move(onProgressLoad), std::move(onFinishLoad)}, nullptr,
            autoUnload);
}

void LevelManager::LoadLevel(Levels::LevelData* levelData, std::function<void()> onStartLoad,
                             std::function<void(float)> onProgressLoad, std::function<void()> onFinishLoad,
                             bool autoUnload) {
    Request({-1, std::move(onStartLoad), std::move(onProgressLoad), std::move(onFinishLoad)}, levelData,
            autoUnload);
}

void LevelManager::Request(sLoadingLevelInfos info, Levels::LevelData* given, bool autoUnload) {
    // Recorded even for a request that is later replaced or finds no data, since
    // LoadedLevelDataCount reports the size of this list.
    m_loadingLevelsInfo.push_back(info);
    if (!autoUnload) return AddLevel(info, given, given != nullptr, false);
    // The last request wins: it takes the place of one still waiting, which then never starts.
    m_waiting = std::make_unique<Waiting>(
        Waiting{std::move(info), Engine::Weak<Levels::LevelData>(given), given != nullptr});
    Advance();
}

void LevelManager::Advance() {
    if (m_changing || !m_waiting) return;
    // Set before anything that can call back, so a request made from a callback stops at the test
    // above and stays waiting.
    m_changing = true;
    Levels::LevelData* target = UnloadTarget();
    if (!target) return LoadWaiting();
    // The manager may be gone by the time the unload ends.
    Engine::Weak<LevelManager> self(this);
    target->UnloadLevel([self] {
        if (LevelManager* manager = self.Get()) manager->LoadWaiting();
    });
}

void LevelManager::LoadWaiting() {
    // The request the unload was for, or a later one that took its place meanwhile.
    std::unique_ptr<Waiting> next = std::move(m_waiting);
    if (!next) return EndChange();
    // The waiting slot is empty by now, so a request made during this load can take it and run
    // after this change.
    AddLevel(next->info, next->data.Get(), next->byData, true);
}

void LevelManager::AddLevel(const sLoadingLevelInfos& info, Levels::LevelData* given, bool byData,
                            bool change) {
    // Called before the data is looked up, so it runs even when there turns out to be nothing to
    // load.
    Engine::Invoke(info._onStartLoad);
    // Given level data that is gone by its turn gives nothing to load, as no level data does.
    Levels::LevelData* data = !m_levelSequence ? nullptr
                              : byData         ? given
                                               : m_levelSequence->GetLevel(info._index);
    if (!data) {
        // No load will follow to report its end, so the change ends here.
        if (change) EndChange();
        return;
    }
    // Every load works on its own copy; it joins the loaded list once its load has started.
    std::unique_ptr<Levels::LevelData> copy = data->Copy();
    Levels::LevelData* loading = copy.get();
    if (change) {
        // Set before LoadLevel, because the load may end within that call and the handler compares
        // against this pointer.
        m_changeLoad = loading;
        Engine::Weak<LevelManager> self(this);
        loading->OnLoadEnded().Add([self, loading] {
            LevelManager* manager = self.Get();
            if (!manager || manager->m_changeLoad != loading) return;
            manager->m_changeLoad = nullptr;
            // A load that ends within its LoadLevel call ends the change once the copy is listed.
            if (manager->m_startingLoad != loading) manager->EndChange();
        });
    }
    // Calls can nest: a callback may request another level without auto-unload, which runs
    // AddLevel inside this one. The outer value is therefore restored afterwards.
    Levels::LevelData* outer = std::exchange(m_startingLoad, loading);
    loading->LoadLevel(info._onProgressLoad, info._onFinishLoad);
    m_startingLoad = outer;
    m_loadedLevels.push_back(std::move(copy));
    // The pointers differ here only if the load ended within its call: the handler then cleared
    // m_changeLoad but left ending the change to this line. A load still running keeps them equal,
    // and the handler ends the change later.
    if (change && m_changeLoad != loading) EndChange();
}

void LevelManager::EndChange() {
    m_changing = false;
    Advance();
}

Levels::LevelData* LevelManager::UnloadTarget() const {
    Levels::LevelData* target = ActiveLevelData();
    Levels::LevelData* last = m_loadedLevels.empty() ? nullptr : m_loadedLevels.back().get();
    // The load must have ended, since a copy still loading may simply not have its level yet.
    if (last && last != target && !last->IsLoading() && !last->Level()) target = last;
    return target && !target->IsUnloaded() ? target : nullptr;
}

void LevelManager::Unload(int index, std::function<void()> onFinishUnload) {
    Levels::LevelData* data = m_levelSequence ? m_levelSequence->GetLevel(index) : nullptr;
    if (data)
        for (auto& loaded : m_loadedLevels)
            if (loaded->Id() == data->Id() && !loaded->IsLoading() && !loaded->IsUnloaded())
                return loaded->UnloadLevel(std::move(onFinishUnload));
    Engine::Debug::LogWarning("[LevelManager] Unload(" + std::to_string(index) + ") : no loaded level " +
                              (data ? "has the id '" + data->Id() + "'" : "for this index"));
}

Levels::Level* LevelManager::ActiveLevel() const {
    Levels::LevelData* data = ActiveLevelData();
    return data ? data->Level() : nullptr;
}

Levels::LevelData* LevelManager::GetLoadedLevelDataAt(int index) const {
    const bool inList = index >= 0 && index < static_cast<int>(m_loadedLevels.size());
    // With assertions enabled a bad index stops here; with NDEBUG defined it yields null.
    assert(inList && "no loaded level data at this index");
    return inList ? m_loadedLevels[static_cast<std::size_t>(index)].get() : nullptr;
}

void LevelManager::Bind(Engine::TypeBuilder<LevelManager>& b) {
    b.Base<Singleton<LevelManager>>()
        .Field("m_levelSequence", &LevelManager::m_levelSequence)
        .Attribute(SingletonAttribute(DontDestroyOnLoadMode::Disable, MultipleInstanceMode::Ignore,
                                      AutoCreateMode::Disable, DestroyMode::SceneObject));
}

} // namespace VorplexTools::Levels
