#pragma once
// The level kinds the test scenes and templates place, and the registration every level test needs.
#include "platform/reflection/Reflection.h"
#include "toolkit/levels/Level.h"
#include "toolkit/levels/SceneLevelData.h"
#include "toolkit/levels/ToolkitLevelsTypes.h"

#include <filesystem>
#include <string>

namespace LevelTests {

class TestSceneLevel : public VorplexTools::Levels::SceneLevel {};
class TestTemplateLevel : public VorplexTools::Levels::TemplateLevel {};

// A game's own kind of scene level data: an authored field and a hook of its own.
class TaggedSceneLevelData : public VorplexTools::Levels::SceneLevelData {
public:
    std::string m_tag;
    int levelsCreated = 0;
    void OnLevelCreated(VorplexTools::Levels::Level*) override { ++levelsCreated; }
};

inline void RegisterLevelTestTypes() {
    Engine::Registry& r = Engine::Registry::Get();
    VorplexTools::RegisterToolkitLevelsTypes(r);
    r.Component<TestSceneLevel>("TestSceneLevel").Base<VorplexTools::Levels::SceneLevel>();
    r.Component<TestTemplateLevel>("TestTemplateLevel").Base<VorplexTools::Levels::TemplateLevel>();
    r.Asset<TaggedSceneLevelData>("TaggedSceneLevelData")
        .Base<VorplexTools::Levels::SceneLevelData>()
        .Field("m_tag", &TaggedSceneLevelData::m_tag);
}

inline std::filesystem::path FixtureAssets() {
    return std::filesystem::path(PLACER_SOURCE_DIR) / "tests" / "toolkit" / "levels" / "assets";
}

} // namespace LevelTests
