/*
 * Reads one scene file in resumable steps and hands the checked tree over for building. Parse
 * checks the document's outer shape, ReadSome feeds root definitions to the tree, and Resolve
 * checks references once all are read. Errors from these steps gather in one context shared with
 * the tree.
 */
#include "platform/scene/SceneFile.h"

#include "platform/resources/ResourceStore.h"
#include "platform/scene/JsonTemplate.h"

namespace Engine {

SceneFile::SceneFile(ResourceStore& store, std::filesystem::path file)
    : file_(std::move(file)), ctx_(&store), tree_(ctx_) {
    ctx_.file = file_.string();
}

bool SceneFile::Parse() {
    std::string error;
    if (!ParseJsonFile(file_, doc_, error)) {
        // The context puts the file in front itself.
        const std::string prefix = file_.string() + ": ";
        ctx_.Error(error.rfind(prefix, 0) == 0 ? error.substr(prefix.size()) : error);
        return false;
    }
    if (!doc_.is_object() || !doc_.contains("objects") || !doc_["objects"].is_array()) {
        ctx_.Error("a scene file holds {\"objects\": [...]}, found " + JsonKindName(doc_));
        return false;
    }
    for (auto it = doc_.begin(); it != doc_.end(); ++it)
        if (it.key() != "objects") {
            FieldScope field(ctx_, it.key());
            ctx_.Error("unknown key of a scene file (expected objects)");
            return false;
        }
    // Points into doc_, which must stay unchanged while roots remain to be read.
    roots_ = &doc_["objects"];
    parsed_ = true;
    stepsDone_ = 1;
    return true;
}

// If roots add 30 objects apiece and the budget is 64, the count runs 30, 60, 90 and the call
// stops after three roots. A failed root is passed over; its error waits in the context.
void SceneFile::ReadSome(std::size_t budget) {
    if (!parsed_ || nextRoot_ >= roots_->size()) return;
    const std::size_t start = tree_.ObjectCount();
    do {
        tree_.ReadRoot((*roots_)[nextRoot_], "objects[" + std::to_string(nextRoot_) + "]");
        ++nextRoot_;
        ++stepsDone_;
    } while (nextRoot_ < roots_->size() && tree_.ObjectCount() - start < budget);
}

// A reference may name an object of a later root, hence the AllRead test. The result also reflects
// errors of earlier steps.
bool SceneFile::Resolve() {
    if (!AllRead()) return false;
    tree_.ResolveReferences();
    ++stepsDone_;
    return ctx_.Ok();
}

std::vector<SceneObject*> SceneFile::Build(World& world, Scene& scene) {
    return tree_.Build(world, scene);
}

bool SceneFile::ReadAll() {
    if (!Parse()) return false;
    ReadSome(std::numeric_limits<std::size_t>::max());
    return Resolve();
}

std::string SceneFile::Errors() const {
    return JoinErrors(ctx_);
}

} // namespace Engine
