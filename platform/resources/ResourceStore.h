#pragma once
// The resource store: data assets and object templates by resource name. A data asset is a JSON
// file assets/resources/<name>.json of the form {"type": "<registered type>", "fields": {...}}.
// Templates come from a loader that the scene-file module installs, or are added by code.
#include "platform/resources/DataAsset.h"
#include "platform/resources/JsonFile.h"
#include "platform/resources/ObjectTemplate.h"
#include "platform/reflection/ValueCodec.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>

namespace Engine {

class ResourceStore {
public:
    using TemplateLoader =
        std::function<std::unique_ptr<ObjectTemplate>(const std::string& name, std::string& error)>;
    using AssetLoader =
        std::function<std::unique_ptr<DataAsset>(const std::string& name, std::string& error)>;

    explicit ResourceStore(std::filesystem::path root) : root_(std::move(root)) {}

    const std::filesystem::path& Root() const { return root_; }
    std::filesystem::path ResourcePath(const std::string& name) const;

    // Loads (once) and returns the data asset stored under `name`, or nullptr when there is none.
    // A file that exists but cannot be read is an error: logged with its path, and `error` set.
    DataAsset* LoadAsset(const std::string& name, std::string* error = nullptr);
    template <typename T> T* Load(const std::string& name, std::string* error = nullptr) {
        return dynamic_cast<T*>(LoadAsset(name, error));
    }
    const ObjectTemplate* LoadTemplate(const std::string& name, std::string* error = nullptr);

    // Reads the data asset or template stored under `name` afresh from its file and keeps nothing:
    // what a live reload checks before it swaps. Null with `error` set for a file with errors (or,
    // for a data asset, no file).
    std::unique_ptr<DataAsset> ReadAssetFile(const std::string& name, std::string& error);
    std::unique_ptr<ObjectTemplate> ReadTemplateFile(const std::string& name, std::string& error);
    // Stores `fresh` under `name` (none: forgets the name) and hands back what it replaces (null when
    // nothing was stored): whoever swaps keeps the old one alive while objects may point at it.
    std::unique_ptr<DataAsset> ReplaceAsset(const std::string& name, std::unique_ptr<DataAsset> fresh);
    std::unique_ptr<ObjectTemplate> ReplaceTemplate(const std::string& name,
                                                    std::unique_ptr<ObjectTemplate> fresh);

    void AddAsset(const std::string& name, std::unique_ptr<DataAsset> asset);
    void AddTemplate(const std::string& name, std::unique_ptr<ObjectTemplate> t);
    // Loaders tried for names with no JSON data asset (audio clips, templates from files...).
    void AddAssetLoader(AssetLoader loader) { assetLoaders_.push_back(std::move(loader)); }
    void SetTemplateLoader(TemplateLoader loader) { templateLoader_ = std::move(loader); }
    // The context data-asset files are read with (one per file); the default resolves no references.
    using ContextFactory = std::function<std::unique_ptr<ReadContext>()>;
    void SetReadContextFactory(ContextFactory factory) { contextFactory_ = std::move(factory); }

    // Reads a data asset from JSON (the "type"/"fields" form); `where` names the source for errors.
    static std::unique_ptr<DataAsset> ReadAsset(const Json& doc, ReadContext& ctx);

private:
    std::unique_ptr<DataAsset> ReadJsonAsset(const std::filesystem::path& path, std::string& error);

    std::filesystem::path root_;
    std::map<std::string, std::unique_ptr<DataAsset>> assets_;
    std::map<std::string, std::unique_ptr<ObjectTemplate>> templates_;
    std::vector<AssetLoader> assetLoaders_;
    TemplateLoader templateLoader_;
    ContextFactory contextFactory_;
};

} // namespace Engine
