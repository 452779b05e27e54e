/*
 * Polls the JSON files of the assets folder and, when a save reads without errors, swaps the new
 * data into the resource store and asks the game manager to rebuild the location. Start takes the
 * baseline, so it has to run before AfterFrame, which drives the rest: on poll frames Look
 * compares a fresh Scan with the stored stamps and collects changes in dirty_, and Apply takes
 * them together or refuses them together. A refusal goes through Report to the log and the banner.
 * A wanted rebuild is held in a flag, apart from the polling, until the game manager accepts it.
 */
#include "app/AssetWatcher.h"

#include "game/flow/GameManager.h"
#include "game/flow/LocationLevel.h"
#include "game/player/Player.h"

#include "platform/base/Log.h"
#include "platform/resources/ResourceStore.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/World.h"
#include "platform/scene/SceneFile.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <utility>

namespace Placer {

namespace {
namespace fs = std::filesystem;

constexpr const char* kBannerTemplate = "WatchBanner";
// The folders whose files the game reads as data; the build list is read once, at start.
constexpr const char* kWatched[] = {"scenes", "templates", "resources"};
// Lies inside a watched folder, so Scan lists it beside the scenes; Apply has to test for this
// exact name before it treats a file as a scene.
constexpr const char* kBuildList = "scenes/build.json";

bool StartsWith(const std::string& s, const std::string& prefix) {
    return s.rfind(prefix, 0) == 0;
}

// "resources/Sprites/Nugget.json" -> "Sprites/Nugget": the name the store knows it by.
std::string ResourceName(const std::string& relative, const std::string& folder) {
    // The extra 1 skips the slash, so `folder` comes without one. The file must end in ".json",
    // which Scan guarantees: "Sprites/Nugget.json" has 19 characters and the first 14 are kept.
    std::string name = relative.substr(folder.size() + 1);
    return name.substr(0, name.size() - std::string(".json").size());
}

std::string Joined(const std::set<std::string>& files) {
    std::string out;
    for (const auto& f : files)
        out += (out.empty() ? "" : ", ") + f;
    return out;
}

// Text without a line break comes back whole, since find then gives npos and substr takes
// everything.
std::string FirstLine(const std::string& text) {
    return text.substr(0, text.find('\n'));
}
} // namespace

AssetWatcher::AssetWatcher(Engine::World& world) : world_(world), assets_(world.AssetsDir()) {}

void AssetWatcher::Start() {
    // The baseline: with no stamps, the first look would take every file for a new save and reload
    // them all.
    stamps_ = Scan();
    // Normalized to the same form as the keys of Scan, because Apply looks up changed files in
    // this set by plain string comparison.
    for (Engine::Scene* scene : world_.LoadedScenes())
        gameScenes_.insert(fs::path(scene->Path()).lexically_normal().generic_string());
    std::string error;
    if (const Engine::ObjectTemplate* t = world_.Resources().LoadTemplate(kBannerTemplate, &error)) {
        Engine::SceneObject* banner = world_.Instantiate(*t);
        if (banner) {
            world_.KeepAcrossLoads(banner);
            banner->SetActive(false);
            banner_.Reset(banner);
            bannerText_.Reset(banner->GetComponentInChildren<Engine::Text>(true));
        }
    }
    if (!bannerText_)
        Engine::Debug::LogWarning("watch: no " + std::string(kBannerTemplate) +
                                  " template with a text; errors go to the log only");
    Engine::Debug::Log("watch: watching " + assets_.string() + " (" + std::to_string(stamps_.size()) +
                       " files)");
}

// Builds the whole picture afresh at each look. A watched folder that cannot be opened sets `ec`
// at once and adds nothing, while the other folders are still read.
AssetWatcher::Stamps AssetWatcher::Scan() const {
    Stamps out;
    for (const char* folder : kWatched) {
        std::error_code ec;
        fs::recursive_directory_iterator it(assets_ / folder, ec), end;
        for (; !ec && it != end; it.increment(ec)) {
            if (!it->is_regular_file(ec) || it->path().extension() != ".json") continue;
            Stamp s;
            // A file can vanish between being listed and being asked for its time or size. It is
            // then left out of this scan, and the loop goes on because increment sets `ec` anew.
            s.time = it->last_write_time(ec);
            if (ec) continue;
            s.size = it->file_size(ec);
            if (ec) continue;
            out[it->path().lexically_relative(assets_).generic_string()] = s;
        }
    }
    return out;
}

// Forgetting the stamp makes the next look find the file as new, even if its time and size are
// unchanged. The path is normalized to match the keys: "scenes/./A.json" finds "scenes/A.json".
void AssetWatcher::Touched(const std::string& relativePath) {
    stamps_.erase(fs::path(relativePath).lexically_normal().generic_string());
}

bool AssetWatcher::Copy(const fs::path& from, const std::string& to, std::string& error) {
    std::error_code ec;
    if (!fs::is_regular_file(from, ec)) {
        error = "no such file";
        return false;
    }
    const fs::path target = assets_ / to;
    // A failure here is not tested by itself: without the folder the copy below fails too, and its
    // message is the one reported.
    fs::create_directories(target.parent_path(), ec);
    if (!fs::copy_file(from, target, fs::copy_options::overwrite_existing, ec)) {
        error = ec.message();
        return false;
    }
    Touched(to);
    return true;
}

void AssetWatcher::AfterFrame() {
    ++frames_;
    if (frames_ % kPollFrames == 0) Look();
    // Tested on every frame and not only on poll frames, so a postponed rebuild starts soon after
    // whatever held it back is over.
    if (rebuildWanted_) {
        // A mini-game holds the player and the camera at its station: the location waits for its end.
        const Player* player = world_.FindFirst<Player>();
        if (player && player->miniGame) {
            if (!waitLogged_) Engine::Debug::Log("watch: the location is rebuilt once the mini-game ends");
            waitLogged_ = true;
            return;
        }
        GameManager* game = world_.FindFirst<GameManager>();
        // When ReloadLocation returns false the flag stays set and the next frame asks again.
        // Without a game manager there is nobody to ask, so the wish is dropped.
        if (!game || game->ReloadLocation()) rebuildWanted_ = false;
        waitLogged_ = false;
    }
}

void AssetWatcher::Look() {
    Stamps now = Scan();
    bool saved = false;
    for (const auto& [file, stamp] : now) {
        auto was = stamps_.find(file);
        // Any difference counts, not just a later time, so putting back an older copy of a file is
        // noticed as well.
        if (was == stamps_.end() || !(was->second == stamp)) {
            dirty_.insert(file);
            saved = true;
        }
    }
    // A removal reloads nothing. The warning comes once, since the file is also gone from the
    // stamps that replace these; if it reappears later, it counts as new.
    for (const auto& [file, stamp] : stamps_)
        if (!now.count(file)) {
            Engine::Debug::LogWarning("watch: " + file + " was removed; the run keeps what it read from it");
            dirty_.erase(file);
        }
    stamps_ = std::move(now);
    // Files refused once are tried again with the next save, not at every look.
    if (dirty_.empty() || (refused_ && !saved)) return;
    // A location on its way in is built from the files as they were; the save waits for the next look.
    if (GameManager* game = world_.FindFirst<GameManager>(); game && game->IsLoadPending()) return;
    // After a refusal dirty_ keeps the good files along with the bad one. If a scene and a broken
    // template were saved, mending the template alone brings in both.
    refused_ = !Apply();
    if (!refused_) dirty_.clear();
}

// Empty when there is no LocationLevel or its owner has no scene; Apply then updates the store
// without asking for a rebuild.
std::string AssetWatcher::LocationScenePath() const {
    auto* level = world_.FindFirst<LocationLevel>();
    Engine::Scene* scene = level ? level->Owner().GetScene() : nullptr;
    return scene ? fs::path(scene->Path()).lexically_normal().generic_string() : std::string();
}

// Works in stages: read all changed assets and templates, put them into the store, read the scenes
// against them, then commit or swap back. True means the whole of dirty_ was dealt with and Look
// may clear it.
bool AssetWatcher::Apply() {
    Engine::ResourceStore& store = world_.Resources();
    std::vector<std::string> errors;
    std::vector<std::pair<std::string, std::unique_ptr<Engine::DataAsset>>> assets;
    std::vector<std::pair<std::string, std::unique_ptr<Engine::ObjectTemplate>>> templates;
    std::set<std::string> scenes;
    for (const std::string& file : dirty_) {
        std::string error;
        if (StartsWith(file, "resources/")) {
            auto a = store.ReadAssetFile(ResourceName(file, "resources"), error);
            if (a) assets.emplace_back(ResourceName(file, "resources"), std::move(a));
        } else if (StartsWith(file, "templates/")) {
            auto t = store.ReadTemplateFile(ResourceName(file, "templates"), error);
            if (t) templates.emplace_back(ResourceName(file, "templates"), std::move(t));
        } else if (file == kBuildList) {
            Engine::Debug::LogWarning("watch: " + file + " is read at start; restart the game to take it");
        } else {
            scenes.insert(file);
        }
        if (!error.empty()) errors.push_back(error);
    }
    // Nothing has been put into the store yet, so leaving here needs no undoing.
    if (!errors.empty()) {
        Report(errors);
        return false;
    }

    // In place, so that the scenes below are read with them; put back if a scene then fails.
    std::vector<std::pair<std::string, std::unique_ptr<Engine::DataAsset>>> oldAssets;
    std::vector<std::pair<std::string, std::unique_ptr<Engine::ObjectTemplate>>> oldTemplates;
    for (auto& [name, asset] : assets)
        oldAssets.emplace_back(name, store.ReplaceAsset(name, std::move(asset)));
    for (auto& [name, t] : templates)
        oldTemplates.emplace_back(name, store.ReplaceTemplate(name, std::move(t)));

    const std::string location = LocationScenePath();
    // The location is checked even if only an asset or template changed, because it is about to be
    // rebuilt with them. The set keeps it from being read twice when its own file was saved too.
    if (!location.empty()) scenes.insert(location);
    for (const std::string& file : scenes) {
        Engine::SceneFile scene(store, assets_ / file);
        if (!scene.ReadAll()) errors.push_back(scene.Errors());
    }
    if (!errors.empty()) {
        // The new versions were never built from; the old ones go back where they were.
        for (auto& [name, old] : oldAssets)
            retiredAssets_.push_back(store.ReplaceAsset(name, std::move(old)));
        for (auto& [name, old] : oldTemplates)
            retiredTemplates_.push_back(store.ReplaceTemplate(name, std::move(old)));
        Report(errors);
        return false;
    }
    // Ownership of the replaced versions moves to the watcher, which holds them for the rest of
    // its life; letting them go out of scope here would destroy them.
    for (auto& [name, old] : oldAssets)
        retiredAssets_.push_back(std::move(old));
    for (auto& [name, old] : oldTemplates)
        retiredTemplates_.push_back(std::move(old));

    for (const std::string& file : dirty_)
        if (gameScenes_.count(file))
            Engine::Debug::LogWarning("watch: " + file +
                                      " is the running game scene: its own objects take the change at the "
                                      "next start; the location is rebuilt now");
    Engine::Debug::Log("watch: reloaded " + Joined(dirty_) +
                       (location.empty() ? "" : "; rebuilding the location from " + location));
    ShowBanner("");
    rebuildWanted_ = !location.empty();
    return true;
}

// Needs at least one error, as front() is taken below; both calls in Apply test for that first.
void AssetWatcher::Report(const std::vector<std::string>& errors) {
    for (const std::string& e : errors)
        Engine::Debug::LogError("watch: not reloaded, the last good version stays: " + e);
    // The screen has room for one line: the file is named from the assets folder.
    std::string first = FirstLine(errors.front());
    const std::string root = (assets_ / "").string();
    for (auto at = first.find(root); at != std::string::npos; at = first.find(root))
        first.erase(at, root.size());
    std::string message = "Not reloaded: " + first;
    // Counts lines rather than errors, since one error may hold several. An error of three lines
    // and another of one make 4, so the banner adds "(3 more in the log)".
    std::size_t more = 0;
    for (const std::string& e : errors)
        more += static_cast<std::size_t>(std::count(e.begin(), e.end(), '\n')) + 1;
    if (more > 1) message += " (" + std::to_string(more - 1) + " more in the log)";
    ShowBanner(message);
}

// The message is recorded before the banner is looked up, so Shown() reports it even in a run that
// has no banner. An empty message hides the banner.
void AssetWatcher::ShowBanner(const std::string& message) {
    shown_ = message;
    Engine::Text* text = bannerText_.Get();
    Engine::SceneObject* banner = banner_.Get();
    if (!text || !banner) return;
    text->SetText(message);
    banner->SetActive(!message.empty());
}

} // namespace Placer
