#pragma once
// The preference store of the running world, as a frame service: commits once per frame when
// something changed, and saves (with a checkpoint) on focus loss and quit. `Preferences` gives the
// game static access to it.
#include "platform/prefs/PreferenceStore.h"
#include "platform/runtime/World.h"

namespace Engine {

class PreferenceSystem : public WorldSystem {
public:
    // The file lives in the world's data directory; with none, the store is in memory only.
    explicit PreferenceSystem(const World& world);
    explicit PreferenceSystem(std::filesystem::path path) : store_(std::move(path)) {}

    PreferenceStore& Store() { return store_; }

    void EndFrame() override { store_.CommitIfDirty(); }
    void OnFocusChanged(bool focused) override {
        if (!focused) store_.Save();
    }
    void OnQuit() override { store_.Save(); }

private:
    PreferenceStore store_;
};

// Static access to the current world's store. Without one (no world, or a world without the
// service) reads answer their defaults and writes are dropped.
class Preferences {
public:
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    static std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetInt(const std::string& key, std::int32_t value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static void Save();

    static PreferenceStore* Current();
};

} // namespace Engine
