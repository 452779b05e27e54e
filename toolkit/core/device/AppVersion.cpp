#include "toolkit/core/device/AppVersion.h"

#include "platform/prefs/Preferences.h"
#include "platform/runtime/World.h"

#ifndef PLACER_APP_VERSION
#error "PLACER_APP_VERSION must be defined by the build"
#endif

namespace VorplexTools {

std::string AppVersion::ApplicationVersion() {
    return PLACER_APP_VERSION;
}

void AppVersion::WhenUpdated(UpdatedCallback callback) {
    if (!callback) return;
    AppVersionState& state = State();
    if (state.isInitialized) {
        if (state.hasBeenUpdated) callback(state.previousVersion, state.currentVersion);
        return;
    }
    if (AppVersion* instance = Instance())
        instance->whenUpdated.push_back(std::move(callback));
    else
        state.early.push_back(std::move(callback));
}

void AppVersion::Awake() {
    AppVersionState& state = GetWorld().Shared().Get<AppVersionState>();
    for (auto& callback : state.early)
        whenUpdated.push_back(std::move(callback));
    state.early.clear();

    state.previousVersion = Engine::Preferences::GetString(kPreferenceKey, kFirstLaunchVersion);
    state.currentVersion = ApplicationVersion();
    state.hasBeenUpdated = state.previousVersion != state.currentVersion;
    std::vector<UpdatedCallback> waiting;
    waiting.swap(whenUpdated);
    if (state.hasBeenUpdated)
        for (auto& callback : waiting)
            callback(state.previousVersion, state.currentVersion);
    state.isInitialized = true;
    Engine::Preferences::SetString(kPreferenceKey, state.currentVersion);
}

void AppVersion::OnDestroy() {
    if (!Instance()) GetWorld().Shared().Get<AppVersionState>().isInitialized = false;
}

} // namespace VorplexTools
