#pragma once
// A scene file: {"objects": [<object definition>, ...]} (see ObjectTree.h for one definition), read
// in steps so that a load can spread over frames. Nothing exists in the world before Build, and
// Build is only reached by a file without errors.
#include "platform/reflection/ValueCodec.h"
#include "platform/scene/ObjectTree.h"
#include "platform/scene/SceneReadContext.h"

#include <cstddef>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

namespace Engine {

class ResourceStore;
class Scene;
class SceneObject;
class World;

class SceneFile {
public:
    SceneFile(ResourceStore& store, std::filesystem::path file);

    bool Parse();
    // Reads root definitions until at least `budget` objects were read by this call (one root at
    // least). Reading goes on after an error, so that one pass reports them all.
    void ReadSome(std::size_t budget);
    bool AllRead() const { return parsed_ && nextRoot_ >= roots_->size(); }
    // Checks the references by id; true when the whole file is without error.
    bool Resolve();
    std::vector<SceneObject*> Build(World& world, Scene& scene);

    // Parse, read and resolve at once.
    bool ReadAll();

    bool Ok() const { return ctx_.Ok(); }
    // Every error, one a line: "<file>: <object path>: <field>: <message>".
    std::string Errors() const;
    // Work done and in all (parsing, one step per root, resolving), for a progress value.
    std::size_t StepsDone() const { return stepsDone_; }
    std::size_t StepCount() const { return parsed_ ? roots_->size() + 2 : 2; }

private:
    std::filesystem::path file_;
    SceneReadContext ctx_;
    ObjectTree tree_;
    Json doc_;
    const Json* roots_ = nullptr;
    std::size_t nextRoot_ = 0;
    std::size_t stepsDone_ = 0;
    bool parsed_ = false;
};

} // namespace Engine
