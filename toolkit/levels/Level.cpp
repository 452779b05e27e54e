/*
 * Keeps a loaded level's data and root objects through weak references, so holding them here does
 * not keep them alive.
 */
#include "toolkit/levels/Level.h"

#include "platform/runtime/SceneObject.h"
#include "toolkit/levels/LevelData.h"

namespace VorplexTools::Levels {

void Level::SetLevelData(Levels::LevelData* data) {
    m_levelData.Reset(data);
}

std::vector<Engine::SceneObject*> Level::RootObjects() const {
    std::vector<Engine::SceneObject*> out;
    for (const auto& root : m_rootObjects)
        if (auto* o = root.Get()) out.push_back(o);
    return out;
}

void Level::SetRootObjects(const std::vector<Engine::SceneObject*>& roots) {
    m_rootObjects.assign(roots.begin(), roots.end());
}

void Level::SetActive(bool value) {
    // Roots that have died are skipped; with no roots left, only the stored flag changes.
    for (auto* root : RootObjects())
        root->SetActive(value);
    m_isActivated = value;
}

} // namespace VorplexTools::Levels
