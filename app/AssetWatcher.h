#pragma once
// --watch: the designer saves a scene, template or data-asset file while the game runs, and the
// current location is built again from it. The watcher looks at the files' modification times every
// few frames, from the game thread, so a run with the same inputs sees a save on the same frame.
//
// A save is checked whole before anything changes: every changed data asset and template is read
// afresh, then the changed scenes and the current location's scene are read with them. Any error
// keeps the last good version of everything, shows the error on a line at the top of the screen and
// logs it; the file is tried again when it is saved next. When all is well the new versions replace
// the old ones in the resource store and the game manager rebuilds the location, leaving the store
// (what was paid) as it is. The versions replaced stay alive: objects of the game scene may still
// point at them.
#include "platform/base/Object.h"
#include "platform/resources/DataAsset.h"
#include "platform/resources/ObjectTemplate.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Engine {
class SceneObject;
class Text;
class World;
} // namespace Engine

namespace Placer {

class AssetWatcher {
public:
    // Frames between two looks at the files: half a second at 60 frames a second.
    static constexpr std::int64_t kPollFrames = 30;

    explicit AssetWatcher(Engine::World& world);

    // Takes the files' times as they are now (after the game scene has loaded) and makes the banner.
    void Start();
    // Called once after each frame.
    void AfterFrame();
    // A file this run wrote itself (an input script's copy line): seen as changed at the next look.
    void Touched(const std::string& relativePath);

    // The input script's copy line: `from` put at `to` inside the assets folder.
    bool Copy(const std::filesystem::path& from, const std::string& to, std::string& error);

    // The message the banner shows; empty while it is hidden.
    const std::string& Shown() const { return shown_; }

private:
    struct Stamp {
        std::filesystem::file_time_type time;
        std::uintmax_t size = 0;
        bool operator==(const Stamp&) const = default;
    };
    using Stamps = std::map<std::string, Stamp>; // by path relative to the assets folder

    Stamps Scan() const;
    void Look();
    bool Apply();
    std::string LocationScenePath() const;
    void Report(const std::vector<std::string>& errors);
    void ShowBanner(const std::string& message);

    Engine::World& world_;
    std::filesystem::path assets_;
    Stamps stamps_;
    std::set<std::string> dirty_;      // saved and not yet taken (waiting, or with errors)
    std::set<std::string> gameScenes_; // loaded at start: their own objects take a change at the next start
    bool refused_ = false;             // the last try found errors
    bool rebuildWanted_ = false;
    bool waitLogged_ = false;
    std::int64_t frames_ = 0;
    std::vector<std::unique_ptr<Engine::DataAsset>> retiredAssets_;
    std::vector<std::unique_ptr<Engine::ObjectTemplate>> retiredTemplates_;
    Engine::Weak<Engine::SceneObject> banner_; // kept across loads
    Engine::Weak<Engine::Text> bannerText_;
    std::string shown_;
};

} // namespace Placer
