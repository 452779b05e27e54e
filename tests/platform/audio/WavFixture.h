/*
 * Builds a minimal WAV file from integers: a 44-byte header followed by the sample data. Numbers
 * go out byte by byte, lowest first, so the result does not depend on the byte order of the
 * machine.
 */
#pragma once
// Writes small PCM WAV files for the audio tests.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace Engine::Testing {

// `samples` are interleaved; 8-bit files store them unsigned, 16-bit ones signed, as WAV does.
inline void WriteWav(const std::filesystem::path& path, int rate, int channels, int bits,
                     const std::vector<int>& samples) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.put(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    auto u16 = [&](std::uint16_t v) {
        out.put(static_cast<char>(v & 0xff));
        out.put(static_cast<char>(v >> 8));
    };
    // bits has to be 8 or 16: the sizes in the header follow from it, while the loop below knows
    // only those two widths.
    const std::uint32_t bytesPerSample = static_cast<std::uint32_t>(bits / 8);
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size()) * bytesPerSample;
    out.write("RIFF", 4);
    // Counts what follows the first eight bytes: 36 bytes of header plus the data, so four 16-bit
    // samples give 44.
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1); // PCM
    u16(static_cast<std::uint16_t>(channels));
    u32(static_cast<std::uint32_t>(rate));
    // Bytes per second: 8000 Hz, stereo, 16 bits gives 8000 * 2 * 2 = 32000.
    u32(static_cast<std::uint32_t>(rate * channels) * bytesPerSample);
    // Bytes per frame, over all channels: 4 for 16-bit stereo.
    u16(static_cast<std::uint16_t>(channels * static_cast<int>(bytesPerSample)));
    u16(static_cast<std::uint16_t>(bits));
    out.write("data", 4);
    u32(dataBytes);
    for (int s : samples) {
        if (bits == 8)
            out.put(static_cast<char>(s));
        else
            u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(s)));
    }
}

} // namespace Engine::Testing
