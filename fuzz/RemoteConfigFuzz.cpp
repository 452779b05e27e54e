// The remote configuration: a file of key -> value, then every value handed to the setters of each
// kind of remote setting, as a fetch would. The same text is also the configuration kept in the data
// directory by the last launch, read at start-up.
#include "platform/analytics/RemoteConfigService.h"
#include "platform/base/Log.h"
#include "platform/runtime/World.h"
#include "toolkit/remote/RemoteConfig.h"

#include <cstdint>
#include <fstream>
#include <unistd.h>

using VorplexTools::EasyRemoteConfigs::RemoteConfig;

namespace {

namespace fs = std::filesystem;

struct Setup {
    fs::path root = fs::temp_directory_path() / ("placer-fuzz-remote-" + std::to_string(::getpid()));
    std::unique_ptr<Engine::World> world;
    Setup() {
        Engine::Debug::SetStderrEnabled(false);
        fs::remove_all(root);
        fs::create_directories(root);
        Engine::WorldSettings s;
        s.dataDir = root;
        world = std::make_unique<Engine::World>(s);
    }
    ~Setup() {
        world.reset();
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

Setup& State() {
    static Setup setup;
    return setup;
}

void Set(const std::string& value) {
    (void)RemoteConfig::ParseBool(value);
    (void)RemoteConfig::ParseInt(value);
    if (auto f = RemoteConfig::ParseFloat(value); f && !std::isfinite(*f)) __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Setup& s = State();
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
