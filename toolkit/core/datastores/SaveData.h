#pragma once
// Data objects written to and read from JSON files, by default in the persistent data directory.
// A concrete type T derives from SaveData<T> and gives nlohmann/json a to_json and a from_json for
// its persisted fields (the file configuration is never written), as its NLOHMANN_DEFINE_TYPE_*
// macros do. from_json should leave fields absent from the text as they are.
//
// Writing goes to a temporary file that is flushed and renamed over the old one, so a crash while
// saving leaves the previous file whole. A file that is not valid JSON is loaded like a missing one
// and moved aside (next to it, as "<file>.corrupt", numbered when taken) for inspection; so is a
// file of another shape (from_json throws for it).
#include "toolkit/core/datastores/FileConfiguration.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace VorplexTools {

// The field serializer's document type.
using SaveJson = nlohmann::json;

class SaveDataBase {
public:
    virtual ~SaveDataBase() = default;

    FileConfiguration saveFileConfig;

    // True when the file was written.
    bool Save();
    // True when a file was read; otherwise the data is reset.
    bool Load();

    virtual void ResetData() {}
    virtual void OnBeforeSave() {}
    virtual void OnAfterSave() {}
    virtual void OnBeforeLoad() {}
    virtual void OnAfterLoad() {}

protected:
    virtual SaveJson ToJson() const = 0;
    // Throws nlohmann's exceptions for text of the wrong shape.
    virtual void FromJson(const SaveJson& json) = 0;
};

template <typename T> class SaveData : public SaveDataBase {
public:
    // A new T saved as "<persistent data directory>/<saveName>.save".
    static std::unique_ptr<T> Create(const std::string& saveName) {
        auto data = std::make_unique<T>();
        data->saveFileConfig.directoryMode = DirectoryMode::RelativeToPersistentDataPath;
        data->saveFileConfig.directory = "";
        data->saveFileConfig.fileName = saveName;
        data->saveFileConfig.fileExtension = "save";
        return data;
    }

protected:
    SaveJson ToJson() const override {
        SaveJson json;
        to_json(json, static_cast<const T&>(*this));
        return json;
    }
    void FromJson(const SaveJson& json) override { from_json(json, static_cast<T&>(*this)); }
};

// Reads save text with the limits every loader has (depth, size, numbers in range); false with
// `error` saying what and where.
bool ParseSaveJson(const std::string& text, SaveJson& out, std::string& error);
// The text of a save. Text that is not valid UTF-8 (a name cut inside a character) cannot be JSON:
// its bad bytes are written as U+FFFD and `replaced` is set, so that the rest is still saved.
std::string DumpSaveJson(const SaveJson& json, bool& replaced);

// The exact texts of the save errors.
namespace SaveMessages {
std::string CanNotLoad(const std::string& path);
std::string CanNotSolveConflict(const std::string& path);
} // namespace SaveMessages

} // namespace VorplexTools
