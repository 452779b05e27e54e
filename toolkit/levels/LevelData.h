#pragma once
// A level of the game as data: an id, and how to make and remove the level. The level manager loads
// a fresh copy of the authored asset each time, so the asset itself never changes.
#include "platform/base/Event.h"
#include "platform/base/Object.h"
#include "platform/reflection/Binding.h"
#include "platform/resources/DataAsset.h"
#include "toolkit/levels/ToolkitLevelsTypes.h"

#include <functional>
#include <memory>
#include <string>

namespace VorplexTools::Levels {

class Level;

class LevelData : public Engine::DataAsset {
public:
    static void Bind(Engine::TypeBuilder<LevelData>& b);
    const std::string& Id() const { return m_id; }
    // The level made by the last load of this copy.
    Levels::Level* Level() const { return m_level.Get(); }
    void SetLevel(Levels::Level* level);

    // Callbacks may be empty. Every kind ends each of its loads with EndLoad, whether it made a
    // level or not, so that whoever waits for the load learns that it is over.
    virtual void Load(std::function<void(float)> onProgress, std::function<void()> onFinish) = 0;
    virtual void Unload(std::function<void()> onFinish) = 0;
    // The forwarders keep track of where this copy stands; the level manager goes through them.
    void LoadLevel(std::function<void(float)> onProgress = {}, std::function<void()> onFinish = {}) {
        m_loading = true;
        Load(std::move(onProgress), std::move(onFinish));
    }
    void UnloadLevel(std::function<void()> onFinish = {}) {
        m_unloaded = true;
        Unload(std::move(onFinish));
    }
    // A load started through LoadLevel has not ended yet.
    bool IsLoading() const { return m_loading; }
    // UnloadLevel has been called: nothing of this copy is to be unloaded again.
    bool IsUnloaded() const { return m_unloaded; }
    // Raised at the end of every load, after the finish callback when there is one.
    Engine::Event<>& OnLoadEnded() { return m_loadEnded; }

    // A fresh copy of the authored data (not of what a load did). Kinds with fields of their own
    // override it.
    virtual std::unique_ptr<LevelData> Copy() const = 0;

protected:
    void EndLoad() {
        m_loading = false;
        m_loadEnded.Raise();
    }
    // A fresh object of this copy's own registered kind with every registered field copied, so a
    // game's own kind keeps its overrides and authored fields; null when that kind is unregistered.
    std::unique_ptr<LevelData> CopyOfRegisteredKind() const;
    void CopyAuthoredTo(LevelData& copy) const {
        copy.SetName(Name());
        copy.m_id = m_id;
    }

private:
    std::string m_id;
    Engine::Weak<Levels::Level> m_level;
    bool m_loading = false;
    bool m_unloaded = false;
    Engine::Event<> m_loadEnded;
};

} // namespace VorplexTools::Levels
