/*
 * Spawns a level from an object template under the level manager's object and destroys it again,
 * without any routine. Load links level, data and manager before it calls onFinish, which happens
 * only on success, while EndLoad closes the failed paths as well. The level stored by Load is the
 * one that Unload removes.
 */
#include "toolkit/levels/TemplateLevelData.h"

#include "platform/base/Event.h"
#include "platform/base/Log.h"
#include "platform/reflection/Reflection.h"
#include "platform/resources/ObjectTemplate.h"
#include "platform/runtime/World.h"
#include "toolkit/levels/Level.h"
#include "toolkit/levels/LevelManager.h"

namespace VorplexTools::Levels {

std::unique_ptr<LevelData> TemplateLevelData::Copy() const {
    if (auto copy = CopyOfRegisteredKind()) return copy;
    auto copy = std::make_unique<TemplateLevelData>();
    CopyAuthoredTo(*copy);
    // Only the pointer is copied: both copies spawn from the same template, which must outlive
    // them.
    copy->m_levelRef = m_levelRef;
    return copy;
}

void TemplateLevelData::Load(std::function<void(float)>, std::function<void()> onFinish) {
    LevelManager* manager = LevelManager::Instance();
    const std::string where = "[LevelManager] (" + Name() + ") : ";
    if (!m_levelRef || !manager) {
        Engine::Debug::LogError(
            where + (m_levelRef ? "no level manager to hold the level" : "m_levelRef names no template"));
        EndLoad();
        return;
    }
    Engine::World& world = manager->GetWorld();
    Engine::SceneObject* spawned = world.Instantiate(*m_levelRef, &manager->Owner());
    TemplateLevel* level = spawned ? spawned->GetComponent<TemplateLevel>() : nullptr;
    if (!level) {
        Engine::Debug::LogError(where + "the template '" + m_levelRef->Name() +
                                "' has no TemplateLevel at its root");
        // Removes the unusable object, so a failed load leaves nothing under the manager.
        if (spawned) world.Destroy(spawned);
        EndLoad();
        return;
    }
    SetLevel(level);
    level->SetLevelData(this);
    manager->SetActiveLevelData(this);
    Engine::Invoke(onFinish);
    Engine::Debug::Log("Load TemplateLevel of " + Id());
    EndLoad();
}

void TemplateLevelData::Unload(std::function<void()> onFinish) {
    Engine::Debug::Log("Destroy TemplateLevel of " + Id());
    if (Levels::Level* level = Level()) {
        // Deactivated first, so the level is already inactive when onFinish runs.
        level->Owner().SetActive(false);
        level->GetWorld().Destroy(&level->Owner());
    }
    // Called even when there was no level to remove.
    Engine::Invoke(onFinish);
}

void TemplateLevelData::Bind(Engine::TypeBuilder<TemplateLevelData>& b) {
    b.Base<LevelData>().Field("m_levelRef", &TemplateLevelData::m_levelRef);
}

} // namespace VorplexTools::Levels
