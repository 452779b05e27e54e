/*
 * Walks the object trees of the loaded scenes and the persistent scene and turns active UI objects
 * into JSON lines. The lines gather in one string, which is written in a single call at the end.
 * The path check is separate, so a bad file name can be reported without walking a world.
 */
#include "app/UiDump.h"

#include "platform/resources/JsonFile.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <nlohmann/json.hpp>

namespace Placer {

namespace {

const Engine::Canvas* NearestCanvas(const Engine::SceneObject& o) {
    for (const Engine::SceneObject* at = &o; at; at = at->Parent())
        if (const auto* c = at->GetComponent<Engine::Canvas>()) return c;
    return nullptr;
}

void DumpTree(const Engine::SceneObject& o, std::string& out) {
    if (!o.ActiveInHierarchy()) return;
    const auto* rt = o.GetComponent<Engine::RectTransform>();
    const auto* text = o.GetComponent<Engine::Text>();
    if (rt || text) {
        nlohmann::json line = {{"path", o.Path()}};
        const Engine::Canvas* canvas = NearestCanvas(o);
        // Without a canvas above it an object counts as not screen-space, so its text is marked as
        // world text and its rectangle is left out.
        const bool screen = canvas && const_cast<Engine::Canvas*>(canvas)->RootCanvas()->IsScreenSpace();
        if (rt && screen) {
            const Engine::Rect r = rt->WorldRect();
            line["rect"] = {r.x, r.y, r.width, r.height};
        }
        if (text) {
            line["text"] = text->GetText();
            if (!screen) line["world"] = true;
        }
        // dump() escapes line breaks inside a label, which keeps each object on one line.
        out += line.dump() + "\n";
    }
    for (const auto& child : o.Children())
        DumpTree(*child, out);
}

} // namespace

bool CheckUiDumpPath(const std::filesystem::path& file, std::string& error) {
    // A bare name such as "ui.txt" has no parent path, so the current folder is tested instead.
    const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
    std::error_code ec;
    if (file.filename().empty() || std::filesystem::is_directory(file, ec))
        error = "cannot write " + file.string() + ": it names a folder, not a file";
    else if (!std::filesystem::is_directory(folder, ec))
        error = "cannot write " + file.string() + ": the folder " + folder.string() + " does not exist";
    // The result is read from error itself, so the caller has to pass it in empty.
    return error.empty();
}

bool WriteUiDump(Engine::World& world, const std::filesystem::path& file, std::string& error) {
    std::string out;
    std::vector<Engine::Scene*> scenes = world.LoadedScenes();
    scenes.push_back(&world.PersistentScene());
    for (Engine::Scene* scene : scenes)
        for (Engine::SceneObject* root : scene->GetRootObjects())
            DumpTree(*root, out);
    return Engine::WriteTextFileAtomically(file, out, error);
}

} // namespace Placer
