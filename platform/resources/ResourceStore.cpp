/*
 * Finds data assets and object templates by name, loads them on first use and keeps them, so later
 * calls get the same object. LoadAsset asks the cache, then a JSON file under the root, which
 * ReadAsset turns into a typed object, and then the registered loaders in order; LoadTemplate has
 * the cache and a single loader. Callers get raw pointers to objects the store holds. Failures are
 * not cached, so the next call tries again.
 */
#include "platform/resources/ResourceStore.h"

#include "platform/base/Log.h"
#include "platform/reflection/Reflection.h"

namespace Engine {

// "ui/Theme" becomes resources/ui/Theme.json under the root. LoadAsset refuses a leading slash
// because joining an absolute path would drop the root.
std::filesystem::path ResourceStore::ResourcePath(const std::string& name) const {
    return root_ / "resources" / (name + ".json");
}

std::unique_ptr<DataAsset> ResourceStore::ReadAsset(const Json& doc, ReadContext& ctx) {
    if (!doc.is_object() || !doc.contains("type") || !doc["type"].is_string()) {
        ctx.Error("a data asset needs a \"type\" naming its registered type");
        return nullptr;
    }
    const std::string typeName = doc["type"].get<std::string>();
    const TypeInfo* type = Registry::Get().FindByName(typeName);
    if (!type || type->kind != TypeKind::DataAsset || !type->createAsset) {
        FieldScope scope(ctx, "type");
        if (Registry::Get().IsAmbiguous(typeName))
            ctx.Error("\"" + typeName + "\" names several types; use the full name");
        else
            ctx.Error("\"" + typeName + "\" is not a data-asset type");
        return nullptr;
    }
    auto asset = type->createAsset();
    if (doc.contains("fields") && !ReadFields(*type, *asset, doc["fields"], ctx)) return nullptr;
    // An unexpected key rejects the whole asset, so a misspelt "fields" is reported instead of
    // leaving the asset with its initial values.
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "type" && it.key() != "fields") {
            FieldScope scope(ctx, it.key());
            ctx.Error("unknown key of a data asset (expected \"type\" and \"fields\")");
            return nullptr;
        }
    // Validate returns nothing and reports through the context, so the context has to be asked
    // afterwards.
    asset->Validate(ctx);
    if (!ctx.Ok()) return nullptr;
    return asset;
}

DataAsset* ResourceStore::LoadAsset(const std::string& name, std::string* error) {
    if (auto it = assets_.find(name); it != assets_.end()) return it->second.get();
    // Resource names are plain names, possibly in folders; nothing may climb out of the store.
    if (name.empty() || name.find("..") != std::string::npos || name.front() == '/') return nullptr;
    const auto path = ResourcePath(name);
    std::unique_ptr<DataAsset> asset;
    std::string missing;
    const bool present = FileExists(path, missing);
    if (!missing.empty()) {
        Debug::LogError(missing);
        if (error) *error = missing;
        return nullptr;
    }
    // A file that exists decides the outcome: if it is broken, the load fails and the loaders are
    // not asked.
    if (present) {
        Json doc;
        std::string parseError;
        if (!ParseJsonFile(path, doc, parseError)) {
            Debug::LogError(parseError);
            if (error) *error = parseError;
            return nullptr;
        }
        std::unique_ptr<ReadContext> ctx =
            contextFactory_ ? contextFactory_() : std::make_unique<ReadContext>();
        ctx->file = path.string();
        ctx->assets = root_.string();
        asset = ReadAsset(doc, *ctx);
        if (!asset) {
            Debug::LogError(ctx->FirstError());
            if (error) *error = ctx->FirstError();
            return nullptr;
        }
    } else {
        for (auto& loader : assetLoaders_) {
            std::string e;
            asset = loader(name, e);
            if (asset) break;
            // No asset and no message means that this loader does not have the name, so the next
            // one is tried; a message ends the search. When nobody has it, null comes back with
            // `error` untouched.
            if (!e.empty()) {
                Debug::LogError(e);
                if (error) *error = e;
                return nullptr;
            }
        }
        if (!asset) return nullptr;
    }
    asset->SetName(name);
    asset->OnLoaded();
    DataAsset* raw = asset.get();
    assets_[name] = std::move(asset);
    return raw;
}

const ObjectTemplate* ResourceStore::LoadTemplate(const std::string& name, std::string* error) {
    if (auto it = templates_.find(name); it != templates_.end()) return it->second.get();
    if (!templateLoader_ || name.empty() || name.find("..") != std::string::npos) return nullptr;
    std::string e;
    auto t = templateLoader_(name, e);
    if (!t) {
        if (!e.empty()) {
            Debug::LogError(e);
            if (error) *error = e;
        }
        return nullptr;
    }
    // A name the template already carries is kept, so Name() may differ from the key it is stored
    // under.
    if (t->Name().empty()) t->SetName(name);
    const ObjectTemplate* raw = t.get();
    templates_[name] = std::move(t);
    return raw;
}

// Stores a finished asset without calling OnLoaded or Validate. An entry of the same name is
// replaced, so pointers handed out for it earlier must no longer be used.
void ResourceStore::AddAsset(const std::string& name, std::unique_ptr<DataAsset> asset) {
    asset->SetName(name);
    assets_[name] = std::move(asset);
}

void ResourceStore::AddTemplate(const std::string& name, std::unique_ptr<ObjectTemplate> t) {
    if (t->Name().empty()) t->SetName(name);
    templates_[name] = std::move(t);
}

} // namespace Engine
