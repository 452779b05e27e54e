#pragma once
// Tells, once per launch, whether the application's version differs from the previous launch's,
// keeping the last seen version under the preference key "AppVersion".
#include "toolkit/core/singletons/SingletonAutoInitialize.h"

#include <functional>
#include <string>
#include <vector>

namespace VorplexTools {

using AppVersionCallback = std::function<void(const std::string& previous, const std::string& current)>;

// One launch's comparison, kept by its world.
struct AppVersionState {
    bool hasBeenUpdated = false;
    std::string previousVersion;
    std::string currentVersion;
    bool isInitialized = false;
    // Callbacks given before the instance exists; it takes them over.
    std::vector<AppVersionCallback> early;
};

class AppVersion : public SingletonAutoInitialize<AppVersion> {
public:
    using UpdatedCallback = AppVersionCallback;

    static inline const std::string kPreferenceKey = "AppVersion";
    static inline const std::string kFirstLaunchVersion = "0.0.0";

    // The current world's comparison.
    static AppVersionState& State() { return Engine::SharedState::Current().Get<AppVersionState>(); }

    // The version this program was built as (the project version).
    static std::string ApplicationVersion();

    // After the start-up comparison: calls back at once with (previous, current) when the version
    // changed, and never when it did not. Before it: the callback waits for the comparison.
    static void WhenUpdated(UpdatedCallback callback);

protected:
    void Awake() override;
    // The next launch compares afresh.
    void OnDestroy() override;

private:
    std::vector<UpdatedCallback> whenUpdated;
};

} // namespace VorplexTools
