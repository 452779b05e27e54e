/*
 * Finds a scene by name, path or build index and builds it, at once or over several frames. Both
 * Resolve overloads fill a Source holding either a builder or a file, and Activate turns that into
 * a scene for both ways of loading. The asynchronous calls queue a Job and return its shared
 * operation; EarlyUpdate steps the jobs through Advance, which ends them in Complete, while
 * EndFrame marks the unloads. Failures found at the start are queued as well, so they end the same
 * way.
 */
#include "platform/scene/SceneLoader.h"

#include "platform/base/Log.h"
#include "platform/runtime/Scene.h"
#include "platform/scene/JsonTemplate.h"
#include "platform/scene/SceneFile.h"

#include <algorithm>

namespace Engine {

// Handle 0 means no scene was built by this operation: it is still running, it failed, or it is an
// unload.
Scene* SceneOperation::GetScene() const {
    return sceneHandle_ ? world_.SceneByHandle(sceneHandle_) : nullptr;
}

// One queued operation, of three kinds that Advance tells apart in this order: a failure known at
// the start (error is set), an unload, or a load. For a load, file is null when the source has a
// builder.
struct SceneLoader::Job {
    SceneOperationPtr op;
    bool unload = false;
    Source source;
    LoadSceneMode mode = LoadSceneMode::Single;
    std::unique_ptr<SceneFile> file;
    std::string error; // known before the first step: the operation only has to end
    std::int64_t startFrame = 0;
    bool destroysFlushed = false; // an unload's objects are gone once a frame has ended
};

SceneLoader::SceneLoader(World& world) : world_(world) {
    InstallSceneResources(world);
}

// Defined here because destroying jobs_ needs the complete Job type.
SceneLoader::~SceneLoader() = default;

SceneLoader& SceneLoader::Of(World& world) {
    if (auto* loader = world.GetSystem<SceneLoader>()) return *loader;
    return world.AddSystem<SceneLoader>(world);
}

// A queued load keeps a pointer to the builder inside the map. Map nodes do not move, so
// registering other names leaves it valid; registering the same name again replaces the builder
// that the queued load will run.
void SceneLoader::RegisterBuiltInScene(const std::string& name, SceneBuilder builder) {
    builtIns_[name] = std::move(builder);
}

std::filesystem::path SceneLoader::BuildListPath() const {
    return world_.AssetsDir() / "scenes" / "build.json";
}

const BuildList& SceneLoader::GetBuildList() {
    if (!buildListRead_) {
        // Set before loading, so a list that fails to load is logged once and not tried again.
        buildListRead_ = true;
        if (!buildList_.Load(BuildListPath(), buildListError_)) Debug::LogError(buildListError_);
    }
    return buildList_;
}

bool SceneLoader::Resolve(int buildIndex, Source& out, std::string& error) {
    const BuildList& list = GetBuildList();
    // The error text of a failed list is kept and makes lookups by index fail from then on; the
    // lookup by name below does the same, even for built-in scenes and plain file paths.
    if (!buildListError_.empty()) return error = buildListError_, false;
    const BuildListEntry* entry = list.At(buildIndex);
    if (!entry) {
        error = "build index " + std::to_string(buildIndex) + " is not in the build list (" +
                BuildListPath().string() + " holds " + std::to_string(list.Count()) + " scenes)";
        return false;
    }
    out = Source{};
    out.name = entry->name;
    out.path = entry->path;
    out.buildIndex = buildIndex;
    if (entry->builtIn) {
        auto it = builtIns_.find(entry->name);
        if (it == builtIns_.end()) {
            error = BuildListPath().string() + ": scene \"" + entry->name +
                    "\" is neither a .json file nor a scene the "
                    "program builds";
            return false;
        }
        out.builder = &it->second;
    } else {
        out.file = world_.AssetsDir() / entry->path;
    }
    return true;
}

// The build list is asked first, then the built-in scenes, then the file system, so a listed name
// wins over a file of the same name.
bool SceneLoader::Resolve(const std::string& nameOrPath, Source& out, std::string& error) {
    const BuildList& list = GetBuildList();
    if (!buildListError_.empty()) return error = buildListError_, false;
    if (const int index = list.IndexOf(nameOrPath); index >= 0) return Resolve(index, out, error);
    if (auto it = builtIns_.find(nameOrPath); it != builtIns_.end()) {
        out = Source{nameOrPath, nameOrPath, {}, -1, &it->second};
        return true;
    }
    // Any scene file by path, as given or inside the assets folder.
    std::error_code ec;
    // A relative path is tried against the current directory before the assets folder. The
    // error_code overloads make a path that cannot be examined count as no match instead of
    // throwing.
    std::filesystem::path file(nameOrPath);
    if (!std::filesystem::is_regular_file(file, ec)) file = world_.AssetsDir() / nameOrPath;
    if (nameOrPath.empty() || !std::filesystem::is_regular_file(file, ec)) {
        error = "no scene \"" + nameOrPath + "\": it is not in the build list (" + BuildListPath().string() +
                ") and no such file exists";
        return false;
    }
    // Starts as a scene outside the list: "extra/Town.json" gives the name "Town", the path as
    // typed and build index -1.
    out = Source{std::filesystem::path(nameOrPath).stem().string(), nameOrPath, file, -1, nullptr};
    // A file of the build list keeps its place in it, however it was named.
    for (int i = 0; i < list.Count(); ++i) {
        const BuildListEntry& e = *list.At(i);
        // Compares the files themselves, not the spelling of their paths, so a detour through ".."
        // still matches. The loop runs to the end: if several entries name the same file, the last
        // one counts.
        if (!e.builtIn && std::filesystem::equivalent(world_.AssetsDir() / e.path, file, ec)) {
            out.name = e.name;
            out.path = e.path;
            out.buildIndex = i;
        }
    }
    return true;
}

// Needs a file that was read and resolved without error, or a source with a builder when file is
// null. In single mode the old scenes are unloaded before the new one is created, so the new one
// is not unloaded with them; additive mode leaves the active scene as it was.
Scene& SceneLoader::Activate(const Source& source, LoadSceneMode mode, SceneFile* file) {
    if (mode == LoadSceneMode::Single) world_.UnloadAllScenes();
    Scene& scene = world_.CreateScene(source.name, source.path, source.buildIndex);
    // Objects that creation hooks make go to the new scene in single mode.
    if (mode == LoadSceneMode::Single) world_.SetActiveScene(&scene);
    {
        // The inner scope closes the batch before sceneLoaded_ is raised, so the creation hooks
        // come before the listeners.
        World::CreationBatch batch(world_);
        if (file)
            file->Build(world_, scene);
        else
            (*source.builder)(world_, scene);
    }
    sceneLoaded_.Raise(scene, mode);
    return scene;
}

Scene* SceneLoader::LoadScene(const std::string& nameOrPath, LoadSceneMode mode, std::string* error) {
    Source source;
    std::string e;
    if (!Resolve(nameOrPath, source, e)) {
        if (error) *error = e;
        return nullptr;
    }
    // The file is read and checked in full before Activate, so a malformed one leaves the loaded
    // scenes untouched even in single mode.
    std::unique_ptr<SceneFile> file;
    if (!source.builder) {
        file = std::make_unique<SceneFile>(world_.Resources(), source.file);
        if (!file->ReadAll()) {
            if (error) *error = file->Errors();
            return nullptr;
        }
    }
    return &Activate(source, mode, file.get());
}

// The index is resolved here for its own error message; the load itself then goes by the path
// found.
Scene* SceneLoader::LoadScene(int buildIndex, LoadSceneMode mode, std::string* error) {
    Source source;
    std::string e;
    if (!Resolve(buildIndex, source, e)) {
        if (error) *error = e;
        return nullptr;
    }
    return LoadScene(source.path, mode, error);
}

SceneOperationPtr SceneLoader::StartLoad(bool resolved, Source source, LoadSceneMode mode,
                                         const std::string& error) {
    if (!resolved) return StartFailed(error);
    auto job = std::make_unique<Job>();
    job->op = std::make_shared<SceneOperation>(world_);
    job->source = std::move(source);
    job->mode = mode;
    job->startFrame = world_.GetClock().FrameCount();
    // The tests use job->source because source has been moved from. Creating the SceneFile reads
    // nothing yet; parsing is the first step in Advance.
    if (!job->source.builder) job->file = std::make_unique<SceneFile>(world_.Resources(), job->source.file);
    SceneOperationPtr op = job->op;
    jobs_.push_back(std::move(job));
    return op;
}

// The failure is queued instead of completed here, which gives the caller time to subscribe to
// OnCompleted before it is raised.
SceneOperationPtr SceneLoader::StartFailed(const std::string& error) {
    auto job = std::make_unique<Job>();
    job->op = std::make_shared<SceneOperation>(world_);
    job->error = error;
    job->startFrame = world_.GetClock().FrameCount();
    SceneOperationPtr op = job->op;
    jobs_.push_back(std::move(job));
    return op;
}

SceneOperationPtr SceneLoader::LoadSceneAsync(const std::string& nameOrPath, LoadSceneMode mode) {
    Source source;
    std::string error;
    const bool ok = Resolve(nameOrPath, source, error);
    return StartLoad(ok, std::move(source), mode, error);
}

SceneOperationPtr SceneLoader::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    Source source;
    std::string error;
    const bool ok = Resolve(buildIndex, source, error);
    return StartLoad(ok, std::move(source), mode, error);
}

SceneOperationPtr SceneLoader::UnloadSceneAsync(Scene* scene) {
    if (!scene || !scene->IsLoaded() || scene == &world_.PersistentScene())
        return StartFailed("there is no loaded scene to unload");
    auto job = std::make_unique<Job>();
    job->op = std::make_shared<SceneOperation>(world_);
    job->unload = true;
    job->startFrame = world_.GetClock().FrameCount();
    // The scene is unloaded right away; the job that follows only tracks when the operation may be
    // reported as done.
    world_.UnloadScene(*scene);
    SceneOperationPtr op = job->op;
    jobs_.push_back(std::move(job));
    return op;
}

SceneOperationPtr SceneLoader::UnloadSceneAsync(const std::string& nameOrPath) {
    Scene* scene = world_.FindScene(nameOrPath);
    if (!scene)
        return StartFailed("cannot unload \"" + nameOrPath + "\": no loaded scene has that name or path");
    return UnloadSceneAsync(scene);
}

SceneOperationPtr SceneLoader::UnloadSceneAsync(int buildIndex) {
    Scene* scene = SceneByBuildIndex(buildIndex);
    if (!scene)
        return StartFailed("cannot unload build index " + std::to_string(buildIndex) +
                           ": no loaded scene has it");
    return UnloadSceneAsync(scene);
}

Scene* SceneLoader::SceneByBuildIndex(int buildIndex) const {
    for (Scene* s : world_.LoadedScenes())
        if (s->BuildIndex() == buildIndex) return s;
    return nullptr;
}

// The operation's state is final before completed_ is raised, so listeners see it done with its
// error. The job stays in jobs_ until EarlyUpdate removes it, which keeps it alive during the
// event.
void SceneLoader::Complete(Job& job, const std::string& error) {
    SceneOperation& op = *job.op;
    op.done_ = true;
    op.progress_ = 1;
    op.error_ = error;
    job.file.reset();
    if (!error.empty()) Debug::LogError(error);
    op.completed_.Raise();
}

// Takes one step per call, and none in the frame the operation started. A file with three small
// roots goes: parse, progress 0.9 * 1/5 = 0.18; read all three, 0.9 * 4/5 = 0.72; then resolve and
// build in the same call, progress 1.
void SceneLoader::Advance(Job& job) {
    if (job.op->done_ || job.startFrame == world_.GetClock().FrameCount()) return;
    if (!job.error.empty()) return Complete(job, job.error);
    if (job.unload) {
        if (job.destroysFlushed) Complete(job, {});
        return;
    }
    SceneOperation& op = *job.op;
    SceneFile* file = job.file.get();
    if (file) {
        if (file->StepsDone() == 0) {
            if (!file->Parse()) return Complete(job, file->Errors());
        } else if (!file->AllRead()) {
            file->ReadSome(objectsPerFrame);
        } else if (!file->Resolve()) {
            return Complete(job, file->Errors());
        } else {
            // Clears the local pointer alone, as a sign to go on; job.file still owns the file
            // that Activate builds from.
            file = nullptr; // read completely: build below
        }
        if (file) {
            op.progress_ =
                0.9f * static_cast<float>(file->StepsDone()) / static_cast<float>(file->StepCount());
            return;
        }
    }
    Scene& scene = Activate(job.source, job.mode, job.file.get());
    // Set before Complete so that OnCompleted listeners can get the scene. During the scene-loaded
    // event inside Activate, GetScene still returns null.
    op.sceneHandle_ = scene.Handle();
    Complete(job, {});
}

void SceneLoader::EarlyUpdate() {
    // Operations started by the hooks of a scene built here wait for the next frame.
    const std::size_t count = jobs_.size();
    // Goes by index because a hook may append to jobs_ and move its storage; the Job itself lives
    // on the heap, so the reference held by Advance stays valid. Finished jobs are removed after
    // the loop to keep the indices steady.
    for (std::size_t i = 0; i < count; ++i)
        Advance(*jobs_[i]);
    std::erase_if(jobs_, [](const std::unique_ptr<Job>& j) { return j->op->done_; });
}

// Raises a flag and completes nothing: Advance ends the unload in a later EarlyUpdate, where the
// other operations end too.
void SceneLoader::EndFrame() {
    // Deferred destroys have just run: unloads asked for before them are carried out.
    for (auto& job : jobs_)
        if (job->unload) job->destroysFlushed = true;
}

} // namespace Engine
