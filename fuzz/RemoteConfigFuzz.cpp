// The remote configuration: a file of key -> value, then every value handed to the setters of each
// kind of remote setting, as a fetch would. The same text is also the configuration kept in the data
// directory by the last launch, read at start-up.
#include "fuzz/FuzzWorld.h"
#include "platform/analytics/RemoteConfigService.h"
#include "toolkit/remote/RemoteConfig.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>

using VorplexTools::EasyRemoteConfigs::RemoteConfig;

namespace {

void Set(const std::string& value) {
    (void)RemoteConfig::ParseBool(value);
    (void)RemoteConfig::ParseInt(value);
    if (auto f = RemoteConfig::ParseFloat(value); f && !std::isfinite(*f)) __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static PlacerFuzz::FuzzWorld s("remote");
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::map<std::string, std::string> values;
    std::string error;
    if (!Engine::RemoteConfigSettings::LoadText(text, "fuzz.json", values, error)) {
        // The raw text goes to the setters too: a backend may send anything.
        values = {{"raw", text}};
    }
    for (const auto& [key, value] : values)
        Set(value);

    // As the kept configuration: it is offered from start-up, or ignored with a warning.
    std::ofstream(s.root / Engine::RemoteConfigService::kCacheFileName, std::ios::binary | std::ios::trunc)
        << text;
    Engine::RemoteConfigSettings never;
    never.readyDelay.reset();
    Engine::RemoteConfigService kept(*s.world, never);
    for (const auto& [key, value] : values)
        Set(kept.GetValue(key, ""));
    (void)kept.AbTestId();
    return 0;
}
