#pragma once
// Haptic pulses, a world service. Every pulse is recorded with its frame and game time, in memory
// (Record()) and, when the world has a data directory, as one line of haptics.ndjson there, so that
// tests and scripted runs can read what the player would have felt. With Mode::Device the pulse is
// also played on the first game controller SDL finds that can rumble; without one it is only
// recorded.
#include "platform/reflection/Binding.h"
#include "platform/runtime/World.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace Engine {

enum class HapticType { LightImpact = 0, MediumImpact = 1, HeavyImpact = 2, Success = 3 };
void Bind(TypeBuilder<HapticType>& b);

const char* HapticTypeName(HapticType type);

struct HapticPulse {
    HapticType type = HapticType::LightImpact;
    std::int64_t frame = 0;
    double time = 0; // game seconds
};

class HapticsService final : public WorldSystem {
public:
    enum class Mode { RecordOnly, Device };

    static constexpr const char* kFileName = "haptics.ndjson";

    HapticsService(World& world, Mode mode);
    ~HapticsService() override;
    HapticsService(const HapticsService&) = delete;
    HapticsService& operator=(const HapticsService&) = delete;

    // The world's haptics, added (recording only) on first use.
    static HapticsService& Of(World& world);

    void Play(HapticType type);

    const std::vector<HapticPulse>& Record() const { return record_; }
    // How many pulses of `type` were played.
    int Count(HapticType type) const;
    // "rumble on <controller>", "recording only (headless)", "recording only (<reason>)".
    const std::string& Status() const { return status_; }
    bool HasDevice() const { return controller_ != nullptr; }

    void OnQuit() override;

    // The line written for a pulse: {"t":1.5,"frame":90,"type":"MediumImpact"}.
    static std::string ToJsonLine(const HapticPulse& pulse);

private:
    void OpenController();
    void CloseController();
    void Rumble(HapticType type);
    void Write(const HapticPulse& pulse);

    World& world_;
    Mode mode_;
    std::vector<HapticPulse> record_;
    std::string status_;
    void* controller_ = nullptr; // SDL_GameController
    bool sdlStarted_ = false;
    std::filesystem::path filePath_;
    std::ofstream file_;
    bool fileFailed_ = false;
};

} // namespace Engine
