/*
 * Saves data objects as JSON files and loads them back, leaving the fields to the derived type's
 * ToJson and FromJson. Save builds the whole text in memory before it touches the disk. Load sends
 * every failure to the same end, a reset followed by OnAfterLoad, and first tries to move aside a
 * file that exists but cannot be used.
 */
#include "toolkit/core/datastores/SaveData.h"

#include "platform/resources/JsonFile.h"
#include "platform/base/Log.h"

#include <system_error>

namespace VorplexTools {

namespace fs = std::filesystem;

std::string SaveMessages::CanNotLoad(const std::string& path) {
    return "[Save] Error, can not load from path " + path + ", file does not exist";
}

std::string SaveMessages::CanNotSolveConflict(const std::string& path) {
    return "[Save] Error, can not solve conflict with file path name " + path;
}

namespace {

// Moves an unreadable file out of the way without replacing an earlier one.
bool KeepAside(const fs::path& path, fs::path& aside) {
    std::error_code ec;
    // Tries ".corrupt", then ".corrupt1" up to ".corrupt999", and gives up if all are taken. If
    // the rename itself fails, no further name is tried.
    for (int n = 0; n < 1000; ++n) {
        aside = path;
        aside += n == 0 ? std::string(".corrupt") : ".corrupt" + std::to_string(n);
        if (fs::exists(aside, ec)) continue;
        fs::rename(path, aside, ec);
        return !ec;
    }
    return false;
}

} // namespace

bool ParseSaveJson(const std::string& text, SaveJson& out, std::string& error) {
    Engine::Json doc;
    // The platform parser runs first because it enforces the limits; its document is then
    // converted. On failure out is left as it was.
    if (!Engine::ParseJsonText(text, doc, error)) return false;
    out = SaveJson(doc);
    return true;
}

std::string DumpSaveJson(const SaveJson& json, bool& replaced) {
    replaced = false;
    try {
        // The strict dump throws type_error on invalid UTF-8. The second attempt keeps the same
        // compact layout and differs only in replacing bad bytes.
        return json.dump();
    } catch (const SaveJson::type_error&) {
        replaced = true;
        return json.dump(-1, ' ', false, SaveJson::error_handler_t::replace);
    }
}

bool SaveDataBase::Save() {
    // Runs before the path and text are computed, so changes made in this hook still count. It
    // runs even if the save then fails, unlike OnAfterSave.
    OnBeforeSave();
    const fs::path path = saveFileConfig.GetFilePath();
    if (!saveFileConfig.IsPathUsable()) {
        Engine::Debug::LogError(SaveMessages::CanNotSolveConflict(path.string()));
        return false;
    }
    std::string text, error;
    bool replaced = false;
    try {
        text = DumpSaveJson(ToJson(), replaced);
    } catch (const std::exception& e) {
        Engine::Debug::LogError("[Save] Error, can not write " + path.string() + ": " + e.what());
        return false;
    }
    if (replaced)
        Engine::Debug::LogWarning("[Save] " + path.string() +
                                  ": text that is not valid UTF-8 is saved with U+FFFD for its bad bytes");
    std::error_code ec;
    if (!path.parent_path().empty()) fs::create_directories(path.parent_path(), ec);
    // A directory error stops the write from being tried, and ec then supplies the message instead
    // of error.
    if (ec || !Engine::WriteTextFileAtomically(path, text, error)) {
        Engine::Debug::LogError("[Save] Error, can not write " + path.string() + ": " +
                                (ec ? ec.message() : error));
        return false;
    }
    OnAfterSave();
    return true;
}

bool SaveDataBase::Load() {
    OnBeforeLoad();
    const fs::path path = saveFileConfig.GetFilePath();
    bool loaded = false;
    std::error_code ec;
    if (!saveFileConfig.IsPathUsable()) {
        Engine::Debug::LogError(SaveMessages::CanNotSolveConflict(path.string()));
    } else if (!fs::is_regular_file(path, ec)) {
        Engine::Debug::LogWarning(SaveMessages::CanNotLoad(path.string()));
    } else {
        std::string text, problem;
        SaveJson json;
        if (!Engine::ReadTextFile(path, Engine::JsonLimits{}.maxBytes, text, problem)) {
            problem = "the file can not be read (" + problem + ")";
        } else if (!ParseSaveJson(text, json, problem)) {
            problem = "not valid JSON: " + problem;
        } else {
            try {
                // May throw after some fields have been set. ResetData below is the place to clear
                // them, and a type that needs this must override it, as the base version does
                // nothing.
                FromJson(json);
                loaded = true;
            } catch (const std::exception& e) {
                problem = std::string("unexpected content: ") + e.what();
            }
        }
        if (!loaded) {
            fs::path aside;
            const bool kept = KeepAside(path, aside);
            Engine::Debug::LogWarning("[Save] " + path.string() + ": " + problem +
                                      (kept ? "; kept as " + aside.string() : "; could not be moved aside"));
            Engine::Debug::LogWarning(SaveMessages::CanNotLoad(path.string()));
        }
    }
    // An unusable path, a missing file and a bad file all arrive here. OnAfterLoad then runs
    // whether or not loading worked.
    if (!loaded) ResetData();
    OnAfterLoad();
    return loaded;
}

} // namespace VorplexTools
