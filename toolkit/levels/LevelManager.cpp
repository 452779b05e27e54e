#include "toolkit/levels/LevelManager.h"

#include "platform/base/Event.h"
#include "platform/base/Log.h"
#include "platform/reflection/Reflection.h"
#include "toolkit/levels/Level.h"
#include "toolkit/levels/LevelSequence.h"

#include <cassert>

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
    m_loadingLevelsInfo.push_back(info);
    Levels::LevelData* active = ActiveLevelData();
    if (active && autoUnload) {
        // A second request while the active level is still unloading for the first one: the later
        // request wins. It takes the first one's place instead of unloading the same copy again and
        // loading a second level beside the first's.
        if (m_pendingLoad) {
            *m_pendingLoad =
                PendingLoad{std::move(info), Engine::Weak<Levels::LevelData>(given), given != nullptr};
            return;
        }
        auto pending = std::make_shared<PendingLoad>(
            PendingLoad{std::move(info), Engine::Weak<Levels::LevelData>(given), given != nullptr});
        m_pendingLoad = pending;
        // The manager or the given data may be gone by the time the unload ends.
        Engine::Weak<LevelManager> self(this);
        active->Unload([self, pending] {
            LevelManager* manager = self.Get();
            if (!manager) return;
            if (manager->m_pendingLoad == pending) manager->m_pendingLoad.reset();
            manager->AddLevel(pending->info, pending->hadData ? pending->data.Get() : nullptr);
        });
        return;
    }
    AddLevel(info, given);
}

void LevelManager::AddLevel(const sLoadingLevelInfos& info, Levels::LevelData* given) {
    Engine::Invoke(info._onStartLoad);
    if (!m_levelSequence) return;
    Levels::LevelData* data = given ? given : m_levelSequence->GetLevel(info._index);
    if (!data) return;
    // Every load works on its own copy; it joins the loaded list once its load has started.
    std::unique_ptr<Levels::LevelData> copy = data->Copy();
    copy->LoadLevel(info._onProgressLoad, info._onFinishLoad);
    m_loadedLevels.push_back(std::move(copy));
}

void LevelManager::Unload(int index, std::function<void()> onFinishUnload) {
    Levels::LevelData* data = m_levelSequence ? m_levelSequence->GetLevel(index) : nullptr;
    if (data)
        for (auto& loaded : m_loadedLevels)
            if (loaded->Id() == data->Id()) return loaded->UnloadLevel(std::move(onFinishUnload));
    Engine::Debug::LogWarning("[LevelManager] Unload(" + std::to_string(index) + ") : no loaded level " +
                              (data ? "has the id '" + data->Id() + "'" : "for this index"));
}

Levels::Level* LevelManager::ActiveLevel() const {
    Levels::LevelData* data = ActiveLevelData();
    return data ? data->Level() : nullptr;
}

Levels::LevelData* LevelManager::GetLoadedLevelDataAt(int index) const {
    const bool inList = index >= 0 && index < static_cast<int>(m_loadedLevels.size());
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
