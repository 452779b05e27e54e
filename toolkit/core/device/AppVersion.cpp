/*
 * Compares the version kept in the preferences with the built-in one at start-up and passes a
 * change on to the waiting callbacks.
 */
#include "toolkit/core/device/AppVersion.h"

#include "platform/prefs/Preferences.h"

#ifndef PLACER_APP_VERSION
#error "PLACER_APP_VERSION must be defined by the build"
#endif

namespace VorplexTools {

std::string AppVersion::ApplicationVersion() {
    return PLACER_APP_VERSION;
}

void AppVersion::WhenUpdated(UpdatedCallback callback) {
    if (!callback) return;
    if (isInitialized) {
        if (hasBeenUpdated) callback(previousVersion, currentVersion);
        return;
    }
    if (AppVersion* instance = Instance())
        instance->whenUpdated.push_back(std::move(callback));
    else
        s_early.push_back(std::move(callback));
}

void AppVersion::Awake() {
    // Callbacks given before the instance existed join its own list, behind those already there.
    for (auto& callback : s_early)
        whenUpdated.push_back(std::move(callback));
    s_early.clear();

    // With nothing stored this reads "0.0.0", so a first launch of version 1.2.0 reports an update
    // from 0.0.0.
    previousVersion = Engine::Preferences::GetString(kPreferenceKey, kFirstLaunchVersion);
    currentVersion = ApplicationVersion();
    hasBeenUpdated = previousVersion != currentVersion;
    std::vector<UpdatedCallback> waiting;
    // The list is emptied even when the version is unchanged; those callbacks are dropped
    // uncalled.
    waiting.swap(whenUpdated);
    if (hasBeenUpdated)
        for (auto& callback : waiting)
            callback(previousVersion, currentVersion);
    isInitialized = true;
    // Stored only after the old value has been read and compared, since it overwrites it.
    Engine::Preferences::SetString(kPreferenceKey, currentVersion);
}

void AppVersion::OnDestroy() {
    if (!Instance()) isInitialized = false;
}

} // namespace VorplexTools
