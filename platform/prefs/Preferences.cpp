/*
 * Forwards static preference calls to the store of whichever world is current. The store is looked
 * up afresh on each call, so a change of world takes effect at the next one.
 */
#include "platform/prefs/Preferences.h"

namespace Engine {

namespace {
// Joining an empty directory would give the relative path "prefs.sqlite" and create a file in the
// working directory.
std::filesystem::path StorePath(const World& world) {
    return world.DataDir().empty() ? std::filesystem::path() : world.DataDir() / "prefs.sqlite";
}
} // namespace

PreferenceSystem::PreferenceSystem(const World& world) : store_(StorePath(world)) {}

// The PreferenceSystem owns the store, so the pointer must not outlive it.
PreferenceStore* Preferences::Current() {
    World* w = World::Current();
    auto* s = w ? w->GetSystem<PreferenceSystem>() : nullptr;
    return s ? &s->Store() : nullptr;
}

bool Preferences::HasKey(const std::string& key) {
    auto* s = Current();
    return s && s->HasKey(key);
}
void Preferences::DeleteKey(const std::string& key) {
    if (auto* s = Current()) s->DeleteKey(key);
}
// A key set afterwards in the same frame survives, because the commit deletes all rows before it
// writes changed keys.
void Preferences::DeleteAll() {
    if (auto* s = Current()) s->DeleteAll();
}
std::int32_t Preferences::GetInt(const std::string& key, std::int32_t defaultValue) {
    auto* s = Current();
    return s ? s->GetInt(key, defaultValue) : defaultValue;
}
float Preferences::GetFloat(const std::string& key, float defaultValue) {
    auto* s = Current();
    return s ? s->GetFloat(key, defaultValue) : defaultValue;
}
std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) {
    auto* s = Current();
    return s ? s->GetString(key, defaultValue) : defaultValue;
}
void Preferences::SetInt(const std::string& key, std::int32_t value) {
    if (auto* s = Current()) s->SetInt(key, value);
}
void Preferences::SetFloat(const std::string& key, float value) {
    if (auto* s = Current()) s->SetFloat(key, value);
}
void Preferences::SetString(const std::string& key, const std::string& value) {
    if (auto* s = Current()) s->SetString(key, value);
}
// Needed only when changes cannot wait for the commit in EndFrame.
void Preferences::Save() {
    if (auto* s = Current()) s->Save();
}

} // namespace Engine
