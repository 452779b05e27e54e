#pragma once
// Object templates read from assets/templates/<name>.json: the file is one object definition (see
// ObjectTree.h) whose references by id point inside the template, so each spawned copy refers to its
// own objects. The file is checked completely when the template is loaded; spawning reads it again
// into fresh components.
#include "platform/reflection/ValueCodec.h"
#include "platform/resources/ObjectTemplate.h"

#include <filesystem>
#include <memory>
#include <string>

namespace Engine {

class ResourceStore;
class World;

class JsonTemplate final : public ObjectTemplate {
public:
    // Reads and checks a template file; nullptr with every error in `error` when it is malformed.
    static std::unique_ptr<JsonTemplate> Load(const std::filesystem::path& file, const std::string& name,
                                              ResourceStore& store, std::string& error);

    SceneObject* Build(Scene& scene, SceneObject* parent) const override;

private:
    JsonTemplate(Json definition, std::string file, ResourceStore& store)
        : definition_(std::move(definition)), file_(std::move(file)), store_(store) {}

    Json definition_;
    std::string file_;
    ResourceStore& store_;
};

// Where the template of a resource name is stored.
std::filesystem::path TemplatePath(const std::filesystem::path& assetsDir, const std::string& name);

// Makes the world's resource store read templates from assets/templates and resolve references in
// data-asset files.
void InstallSceneResources(World& world);

// Every error of a context, one a line.
std::string JoinErrors(const ReadContext& ctx);

} // namespace Engine
