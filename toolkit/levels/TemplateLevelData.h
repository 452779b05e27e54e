#pragma once
// Level data of a level that is a copy of an object template, spawned under the level manager's
// object. Loading and unloading happen at once.
#include "platform/reflection/Binding.h"
#include "toolkit/levels/LevelData.h"

namespace Engine {
class ObjectTemplate;
}

namespace VorplexTools::Levels {

class TemplateLevelData : public LevelData {
public:
    static void Bind(Engine::TypeBuilder<TemplateLevelData>& b);
    // A template whose root holds a TemplateLevel.
    const Engine::ObjectTemplate* LevelRef() const { return m_levelRef; }

    // The progress callback is never called.
    void Load(std::function<void(float)> onProgress, std::function<void()> onFinish) override;
    void Unload(std::function<void()> onFinish) override;
    std::unique_ptr<LevelData> Copy() const override;

private:
    const Engine::ObjectTemplate* m_levelRef = nullptr;
};

} // namespace VorplexTools::Levels
