/*
 * Keeps data assets and templates in two maps that own them, and hands out raw pointers that stay
 * good until the entry is replaced or overwritten. A load looks in its map first, then reads from
 * a file or an installed loader and stores the result; a failure is not stored, so the next call
 * tries again. Reading afresh bypasses the maps, which lets a caller check the new object before
 * handing it to the replace methods. Asset files take one path whichever way they are asked for:
 * parse, build by registered type, fill the fields, validate.
 */
#include "platform/resources/ResourceStore.h"

#include "platform/base/Log.h"
#include "platform/reflection/Reflection.h"

namespace Engine {

std::filesystem::path ResourceStore::ResourcePath(const std::string& name) const {
    // The extension is appended to the name, not substituted: "ui/menu.main" gives
    // resources/ui/menu.main.json under the root.
    return root_ / "resources" / (name + ".json");
}

// Every failure is reported through `ctx`, and the half-built asset is freed on return.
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
    // "fields" may be left out; the asset then keeps the values createAsset gave it.
    if (doc.contains("fields") && !ReadFields(*type, *asset, doc["fields"], ctx)) return nullptr;
    // A misspelt key is refused here: {"type": "X", "feilds": {}} would otherwise load with
    // default values and no complaint.
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "type" && it.key() != "fields") {
            FieldScope scope(ctx, it.key());
            ctx.Error("unknown key of a data asset (expected \"type\" and \"fields\")");
            return nullptr;
        }
    // Validate returns nothing; it reports through the context, so the result can only be judged
    // afterwards.
    asset->Validate(ctx);
    if (!ctx.Ok()) return nullptr;
    return asset;
}

std::unique_ptr<DataAsset> ResourceStore::ReadJsonAsset(const std::filesystem::path& path, std::string& error) {
    Json doc;
    if (!ParseJsonFile(path, doc, error)) return nullptr;
    // A new context for each file keeps FirstError from picking up an error of an earlier one.
    std::unique_ptr<ReadContext> ctx = contextFactory_ ? contextFactory_() : std::make_unique<ReadContext>();
    ctx->file = path.string();
    ctx->assets = root_.string();
    auto asset = ReadAsset(doc, *ctx);
    if (!asset) error = ctx->FirstError();
    return asset;
}

std::unique_ptr<DataAsset> ResourceStore::ReadAssetFile(const std::string& name, std::string& error) {
    // ".." is refused anywhere in the name, so "a..b" is turned away too.
    if (name.empty() || name.find("..") != std::string::npos || name.front() == '/') {
        error = "\"" + name + "\" is not a resource name";
        return nullptr;
    }
    const auto path = ResourcePath(name);
    if (!FileExists(path, error)) {
        if (error.empty()) error = path.string() + ": no such file";
        return nullptr;
    }
    auto asset = ReadJsonAsset(path, error);
    if (!asset) return nullptr;
    asset->SetName(name);
    // OnLoaded has run by the time the caller gets the asset; ReplaceAsset does not call it again.
    asset->OnLoaded();
    return asset;
}

std::unique_ptr<ObjectTemplate> ResourceStore::ReadTemplateFile(const std::string& name, std::string& error) {
    std::unique_ptr<ObjectTemplate> t;
    // An empty std::function throws when called, so the loader is tested first.
    if (templateLoader_ && !name.empty() && name.find("..") == std::string::npos) t = templateLoader_(name, error);
    if (!t) {
        if (error.empty()) error = "no template file for \"" + name + "\"";
        return nullptr;
    }
    if (t->Name().empty()) t->SetName(name);
    return t;
}

std::unique_ptr<DataAsset> ResourceStore::ReplaceAsset(const std::string& name, std::unique_ptr<DataAsset> fresh) {
    std::unique_ptr<DataAsset> old;
    if (auto it = assets_.find(name); it != assets_.end()) {
        // Ownership moves out before the erase, which would otherwise destroy the old asset.
        old = std::move(it->second);
        assets_.erase(it);
    }
    // Nothing in its place: the next load reads the file.
    if (fresh) assets_[name] = std::move(fresh);
    return old;
}

std::unique_ptr<ObjectTemplate> ResourceStore::ReplaceTemplate(const std::string& name,
                                                               std::unique_ptr<ObjectTemplate> fresh) {
    std::unique_ptr<ObjectTemplate> old;
    if (auto it = templates_.find(name); it != templates_.end()) {
        old = std::move(it->second);
        templates_.erase(it);
    }
    // Nothing in its place: the next load reads the file.
    if (fresh) templates_[name] = std::move(fresh);
    return old;
}

DataAsset* ResourceStore::LoadAsset(const std::string& name, std::string* error) {
    // The map comes before the name checks, so an asset added by code is found under any name.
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
    // A file that is present decides the outcome: if it is broken, the loaders are not asked.
    if (present) {
        std::string e;
        asset = ReadJsonAsset(path, e);
        if (!asset) {
            Debug::LogError(e);
            if (error) *error = e;
            return nullptr;
        }
    } else {
        for (auto& loader : assetLoaders_) {
            std::string e;
            asset = loader(name, e);
            if (asset) break;
            // Null with no error means the loader does not know the name, and the next is tried in
            // order of registration. An error ends the search.
            if (!e.empty()) {
                Debug::LogError(e);
                if (error) *error = e;
                return nullptr;
            }
        }
        if (!asset) return nullptr;
    }
    asset->SetName(name);
    // The asset enters the map only after this call, so loading the same name from inside OnLoaded
    // would not find it.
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
    // A name the loader set is kept, so Name() can differ from the key the template is stored
    // under.
    if (t->Name().empty()) t->SetName(name);
    const ObjectTemplate* raw = t.get();
    templates_[name] = std::move(t);
    return raw;
}

// `asset` must not be null. One already stored under the name is destroyed, and OnLoaded is not
// called.
void ResourceStore::AddAsset(const std::string& name, std::unique_ptr<DataAsset> asset) {
    asset->SetName(name);
    assets_[name] = std::move(asset);
}

void ResourceStore::AddTemplate(const std::string& name, std::unique_ptr<ObjectTemplate> t) {
    if (t->Name().empty()) t->SetName(name);
    templates_[name] = std::move(t);
}

} // namespace Engine
