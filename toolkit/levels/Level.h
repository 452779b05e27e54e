#pragma once
// The component at the root of a loaded level, and its two kinds: a scene level (in a scene loaded
// beside the game's) and a template level (a spawned copy under the level manager). The game places
// its own kinds of these; the three here cannot be placed themselves.
#include "platform/base/Object.h"
#include "platform/runtime/Component.h"

#include <vector>

namespace Engine {
class SceneObject;
}

namespace VorplexTools::Levels {

class LevelData;

class Level : public Engine::Component {
public:
    // The level-data copy that made this level.
    Levels::LevelData* LevelData() const { return m_levelData.Get(); }
    void SetLevelData(Levels::LevelData* data);

    // The root objects of the level's scene (scene levels only); those still alive.
    std::vector<Engine::SceneObject*> RootObjects() const;
    void SetRootObjects(const std::vector<Engine::SceneObject*>& roots);

    bool IsActivated() const { return m_isActivated; }
    // Activates or deactivates every root object, and keeps the value.
    void SetActive(bool value);

protected:
    Level() = default;

private:
    Engine::Weak<Levels::LevelData> m_levelData;
    std::vector<Engine::Weak<Engine::SceneObject>> m_rootObjects;
    bool m_isActivated = false;
};

class SceneLevel : public Level {
protected:
    SceneLevel() = default;
};

class TemplateLevel : public Level {
protected:
    TemplateLevel() = default;
};

} // namespace VorplexTools::Levels
