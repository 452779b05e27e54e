/*
 * Records haptic pulses and, in Device mode, plays them on a game controller through SDL. Play is
 * the way in: it stamps the pulse with the world's clock, keeps it in memory, appends it to the
 * file and last tries the motors, so a missing controller or a failed file never loses the record
 * in memory. The controller is looked for at construction and again on a pulse that finds none
 * attached.
 */
#include "platform/haptics/HapticsService.h"

#include "platform/base/Log.h"
#include "platform/reflection/Reflection.h"

#include <SDL.h>

#include <cstdio>

namespace Engine {

void Bind(TypeBuilder<HapticType>& b) {
    b.Value("LightImpact", HapticType::LightImpact)
        .Value("MediumImpact", HapticType::MediumImpact)
        .Value("HeavyImpact", HapticType::HeavyImpact)
        .Value("Success", HapticType::Success);
}

// ToJsonLine writes these names to the file, and they match the ones Bind registers. A new kind
// needs an entry in both and a row in Rumble's table.
const char* HapticTypeName(HapticType type) {
    switch (type) {
    case HapticType::LightImpact:
        return "LightImpact";
    case HapticType::MediumImpact:
        return "MediumImpact";
    case HapticType::HeavyImpact:
        return "HeavyImpact";
    case HapticType::Success:
        return "Success";
    }
    return "Unknown";
}

HapticsService::HapticsService(World& world, Mode mode) : world_(world), mode_(mode) {
    // Without a data directory filePath_ stays empty, which Write takes as the sign to skip the
    // file.
    if (!world.DataDir().empty()) filePath_ = world.DataDir() / kFileName;
    if (mode == Mode::Device)
        OpenController();
    else
        status_ = "recording only (headless)";
}

HapticsService::~HapticsService() {
    CloseController();
}

// A service already in the world is returned whatever its mode; the recording-only one is added
// just when there is none.
HapticsService& HapticsService::Of(World& world) {
    if (auto* h = world.GetSystem<HapticsService>()) return *h;
    return world.AddSystem<HapticsService>(world, Mode::RecordOnly);
}

void HapticsService::OpenController() {
    // The flag keeps each successful subsystem start paired with one quit in CloseController,
    // however often controllers are searched for.
    if (!sdlStarted_) {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
            status_ = std::string("recording only (no controller support: ") + SDL_GetError() + ")";
            return;
        }
        sdlStarted_ = true;
    }
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        SDL_GameController* c = SDL_GameControllerOpen(i);
        if (!c) continue;
        if (SDL_GameControllerHasRumble(c)) {
            controller_ = c;
            const char* name = SDL_GameControllerName(c);
            status_ = std::string("rumble on ") + (name ? name : "a game controller");
            Debug::Log("Haptics: " + status_);
            return;
        }
        // A controller that cannot rumble is closed at once; the one kept stays open until
        // CloseController.
        SDL_GameControllerClose(c);
    }
    status_ = "recording only (no controller that can rumble)";
}

// Closes the controller before the subsystem it belongs to. Both steps are guarded, so a second
// call does nothing.
void HapticsService::CloseController() {
    if (controller_) {
        SDL_GameControllerClose(static_cast<SDL_GameController*>(controller_));
        controller_ = nullptr;
    }
    if (sdlStarted_) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        sdlStarted_ = false;
    }
}

void HapticsService::Play(HapticType type) {
    HapticPulse pulse;
    pulse.type = type;
    pulse.frame = world_.GetClock().FrameCount();
    pulse.time = world_.GetClock().GameTime();
    record_.push_back(pulse);
    Write(pulse);
    if (mode_ == Mode::Device) Rumble(type);
}

void HapticsService::Rumble(HapticType type) {
    auto* c = static_cast<SDL_GameController*>(controller_);
    // An unplugged controller leaves a stale handle, so it is closed here and the search below
    // starts afresh.
    if (c && !SDL_GameControllerGetAttached(c)) {
        CloseController();
        c = nullptr;
    }
    if (!c) {
        OpenController(); // a controller plugged in since
        c = static_cast<SDL_GameController*>(controller_);
        if (!c) return;
    }
    // Low- and high-frequency motor strengths and a length for each kind; success is a long, full one.
    struct Feel {
        Uint16 low, high;
        Uint32 ms;
    };
    static constexpr Feel feels[] = {
        {0x2000, 0x4000, 40}, {0x5000, 0x9000, 60}, {0xA000, 0xFFFF, 90}, {0x8000, 0xC000, 160}};
    // Rows are picked by enum value, so their order must follow HapticType: MediumImpact is 1 and
    // gets 0x5000, 0x9000 for 60 ms.
    const Feel& f = feels[static_cast<int>(type)];
    SDL_GameControllerRumble(c, f.low, f.high, f.ms);
}

int HapticsService::Count(HapticType type) const {
    int n = 0;
    for (const HapticPulse& p : record_)
        if (p.type == type) ++n;
    return n;
}

// Time has six decimals, so 1.5 seconds is written as 1.500000. The type names need no JSON
// escaping.
std::string HapticsService::ToJsonLine(const HapticPulse& pulse) {
    char time[32];
    std::snprintf(time, sizeof time, "%.6f", pulse.time);
    return std::string("{\"t\":") + time + ",\"frame\":" + std::to_string(pulse.frame) + ",\"type\":\"" +
           HapticTypeName(pulse.type) + "\"}";
}

void HapticsService::Write(const HapticPulse& pulse) {
    // The first failure is final: later pulses skip the file, and the error is logged once instead
    // of on every pulse.
    if (filePath_.empty() || fileFailed_) return;
    if (!file_.is_open()) {
        // Opened on the first pulse, so a run without pulses creates no file; append mode keeps
        // lines that are already there.
        file_.open(filePath_, std::ios::out | std::ios::app | std::ios::binary);
        if (!file_) {
            fileFailed_ = true;
            Debug::LogError("Haptics: cannot open " + filePath_.string() +
                            " for writing; pulses are kept in memory only");
            return;
        }
    }
    // Flushed line by line, so a reader sees each pulse at once and a write error shows in the
    // check below.
    file_ << ToJsonLine(pulse) << '\n' << std::flush;
    if (!file_) {
        fileFailed_ = true;
        Debug::LogError("Haptics: writing " + filePath_.string() +
                        " failed; later pulses are kept in memory only");
    }
}

void HapticsService::OnQuit() {
    if (file_.is_open()) file_.close();
}

} // namespace Engine
