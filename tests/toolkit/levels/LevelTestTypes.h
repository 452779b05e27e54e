#pragma once
// The level kinds the test scenes and templates place, and the registration every level test needs.
#include "platform/core/Reflection.h"
#include "toolkit/levels/Level.h"
#include "toolkit/levels/ToolkitLevelsTypes.h"

#include <filesystem>

namespace LevelTests {

class TestSceneLevel : public VorplexTools::Levels::SceneLevel {};
class TestTemplateLevel : public VorplexTools::Levels::TemplateLevel {};

inline void RegisterLevelTestTypes() {
    Engine::Registry& r = Engine::Registry::Get();
    VorplexTools::RegisterToolkitLevelsTypes(r);
    r.Component<TestSceneLevel>("TestSceneLevel").Base<VorplexTools::Levels::SceneLevel>();
    r.Component<TestTemplateLevel>("TestTemplateLevel").Base<VorplexTools::Levels::TemplateLevel>();
}

inline std::filesystem::path FixtureAssets() {
    return std::filesystem::path(PLACER_SOURCE_DIR) / "tests" / "toolkit" / "levels" / "assets";
}

} // namespace LevelTests
