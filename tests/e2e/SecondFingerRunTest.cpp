#include "tests/support/RunPlacer.h"
#include "tests/support/TempAssets.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace Engine::Testing;

namespace {

const std::filesystem::path kChain =
    std::filesystem::path(PLACER_SOURCE_DIR) / "tests/e2e/scripts/GoldChain.txt";

// The gold chain's way into the sieving station's zone (the gauge full), up to `last`, then `rest`.
std::string ChainUntil(const std::string& last, const std::vector<std::string>& rest) {
    std::ostringstream script;
    for (const std::string& line : ReadLines(kChain)) {
        script << line << "\n";
        if (line == last) break;
    }
    for (const std::string& line : rest)
        script << line << "\n";
    return script.str();
}

// Whether a sieving run started by then.
bool SievingStarted(const std::filesystem::path& data) {
    std::istringstream lines(ReadFile(data / "analytics.ndjson"));
    for (std::string line; std::getline(lines, line);) {
        if (line.empty()) continue;
        const nlohmann::json e = nlohmann::json::parse(line);
        if (e.value("id", "") == "custom_MG_start" && e["fields"].value("NameMG_", "") == "Sieve") return true;
    }
    return false;
}

} // namespace

TEST(SecondFingerRun, AFingerLandingWhileTheSteeringHoldsStartsNoSievingRunTheLiftDoes) {
    struct Case {
        const char* name;
        std::string script;
    };
    const Case cases[] = {
        // Finger 1 steers left into the zone instead of the A key and stands there; finger 0, first in
        // the touch list, lands at 8.3 and lifts; finger 1 lifts at 9.0.
        {"a second finger while a finger steers",
         ChainUntil("2.95 key d up", {"6.0 down 300 585 finger=1", "6.02 move 50 585 finger=1", "6.05 key s up",
                                      "8.1 move 300 585 finger=1", "8.3 down 100 900", "8.5 up",
                                      "9.0 up finger=1"})},
        // The A key walks into the zone; a finger lands there at 8.1 (it holds the joystick still), and
        // the key is let go at 9.0.
        {"a finger while a key walks",
         ChainUntil("6.05 key s up", {"8.1 down 100 900", "9.0 key a up", "9.2 up"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempAssets dir;
        const std::filesystem::path script = dir.Root() / "script.txt";
        std::ofstream(script) << c.script;
        for (const auto& [seconds, started] : {std::pair{"8.9", false}, std::pair{"9.5", true}}) {
            SCOPED_TRACE(seconds);
            const std::filesystem::path data = dir.Root() / (std::string("data") + seconds);
            const PlacerRun run = RunPlacer({"--headless", "--seconds", seconds, "--data-dir", data.string(),
                                             "--input", script.string()});
            ASSERT_EQ(run.exitCode, 0) << run.output;
            EXPECT_EQ(SievingStarted(data), started);
        }
    }
}
