#pragma once
// Tells, once per launch, whether the application's version differs from the previous launch's,
// keeping the last seen version under the preference key "AppVersion".
#include "toolkit/core/singletons/SingletonAutoInitialize.h"

#include <functional>
#include <string>
#include <vector>

namespace VorplexTools {

class AppVersion : public SingletonAutoInitialize<AppVersion> {
public:
    using UpdatedCallback = std::function<void(const std::string& previous, const std::string& current)>;

    static inline const std::string kPreferenceKey = "AppVersion";
    static inline const std::string kFirstLaunchVersion = "0.0.0";

    static inline bool hasBeenUpdated = false;
    static inline std::string previousVersion;
    static inline std::string currentVersion;
    static inline bool isInitialized = false;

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
    // Callbacks given before the instance exists; it takes them over.
    static inline std::vector<UpdatedCallback> s_early;
};

} // namespace VorplexTools
