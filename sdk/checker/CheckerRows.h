#pragma once
// The integration checker's rows: a heading (Title) and a labelled value (Info), each cloned from a
// model row placed in the panel and parked again when the panel is emptied.
#include "platform/base/Object.h"
#include "platform/reflection/Binding.h"
#include "toolkit/core/patterns/Prototype.h"

#include <string>
#include <vector>

namespace Engine {
class Text;
}

namespace VorplexTools::QuarnManager::IntegrationCheckers {

class Title : public Prototype<Title> {
public:
    Engine::Weak<Engine::Text> titleText;
    // The clones made from this model and in use.
    std::vector<Engine::Weak<Title>> titles;

    // A heading row "-- t --" after the rows already there.
    void AddTitle(const std::string& _title);
    void UncloneAll();

    static void Bind(Engine::TypeBuilder<Title>& b);

protected:
    void OnClone() override {}
    void OnUnclone() override {}
};

class Info : public Prototype<Info> {
public:
    Engine::Weak<Engine::Text> titleText;
    Engine::Weak<Engine::Text> valueText;
    // Every clone in use, shared by all models of the world.
    std::vector<Engine::Weak<Info>>& Infos();

    // A row "t:" / v after the rows already there (no colon when t is empty).
    void AddInfo(const std::string& _title, const std::string& _value);
    void UncloneAll();

    static void Bind(Engine::TypeBuilder<Info>& b);

protected:
    void OnClone() override {}
    void OnUnclone() override {}
};

} // namespace VorplexTools::QuarnManager::IntegrationCheckers
