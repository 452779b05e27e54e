// The remote configuration: a file of key -> value, then every value handed to the setters of each
// kind of remote setting, as a fetch would.
#include "platform/analytics/RemoteConfigService.h"
#include "platform/base/Log.h"
#include "toolkit/remote/RemoteConfig.h"

#include <cstdint>

using VorplexTools::EasyRemoteConfigs::RemoteConfig;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (Engine::Debug::SetStderrEnabled(false), true);
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::map<std::string, std::string> values;
    std::string error;
    if (!Engine::RemoteConfigSettings::LoadText(text, "fuzz.json", values, error)) {
        // The raw text goes to the setters too: a backend may send anything.
        values = {{"raw", text}};
    }
    for (const auto& [key, value] : values) {
        (void)RemoteConfig::ParseBool(value);
        (void)RemoteConfig::ParseInt(value);
        if (auto f = RemoteConfig::ParseFloat(value); f && !std::isfinite(*f)) __builtin_trap();
    }
    return 0;
}
