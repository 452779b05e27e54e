#include "tests/support/RunPlacer.h"
#include "tests/support/TempAssets.h"

#include "platform/prefs/PreferenceStore.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace Engine;
using namespace Engine::Testing;

namespace {

struct Outcome {
    int nuggets = -1;
    int pickups = 0; // medium pulses: one a piece
};

// Twelve seconds of location 0 after `script`. The craft zone stands 9 units ahead of the player's
// start and throws a nugget every four seconds, 1.5 to 2.5 units around itself: from the start none
// is within the player's reach of 3.
Outcome PlayLocationZero(const std::string& script) {
    TempAssets dir;
    const auto input = dir.Write("input.txt", script);
    const auto data = dir.Root() / "data";
    const PlacerRun run =
        RunPlacer({"--headless", "--seconds", "12", "--data-dir", data.string(), "--input", input.string()});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    Outcome out;
    out.nuggets = PreferenceStore(data / "prefs.sqlite").GetInt("PlayerNuggets", -1);
    std::istringstream pulses(ReadFile(data / "haptics.ndjson"));
    for (std::string line; std::getline(pulses, line);)
        out.pickups += line.find("\"MediumImpact\"") != std::string::npos;
    return out;
}

} // namespace

TEST(PlayerWalkRun, WalkingUpToTheCraftZoneCollectsItsNuggets) {
    struct Case {
        const char* name;
        const char* steering;
    };
    const Case cases[] = {
        {"a key held forward", "1.5 key w down\n3.0 key w up\n"},
        {"a finger on the joystick, pushed forward", "1.5 down 270 300\n1.6 move 270 420\n3.1 up\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome walked = PlayLocationZero(std::string("1.0 click MainMenu/Body/Play\n") + c.steering);
        EXPECT_GE(walked.nuggets, 2) << "two nuggets land by 12 s and fly to the player near the zone";
        EXPECT_EQ(walked.pickups, walked.nuggets);
    }
    const Outcome stayed = PlayLocationZero("1.0 click MainMenu/Body/Play\n");
    EXPECT_EQ(stayed.nuggets, 0);
    EXPECT_EQ(stayed.pickups, 0);
}

TEST(PlayerWalkRun, TheSameSeedAndInputsPlayTheSameRun) {
    // Walk to the craft zone, collect, then walk away past the dig site, so that by 12 s a loose
    // dig-site nugget lies at a place the random draws chose. The runs are compared by their pictures (where
    // everything stands) and by their haptics logs (when each pickup happened). Drawing every frame is what
    // a run costs, so the window is small; the piece still shows plainly in it.
    const std::string script =
        "1.0 click MainMenu/Body/Play\n1.5 key w down\n3.0 key w up\n"
        "9.0 key s down\n10.0 key s up\n10.0 down 270 300\n10.1 move 170 300\n11.0 up\n";
    TempAssets dir;
    const auto input = dir.Write("input.txt", script);
    struct Played {
        std::string picture, pulses;
    };
    auto play = [&](const std::string& name, const char* seed) {
        const auto data = dir.Root() / name;
        const auto shot = (dir.Root() / (name + ".png")).string();
        const PlacerRun run = RunPlacerOffscreen({"--headless", "--seconds", "12", "--window", "180x390", "--seed",
                                                  seed, "--data-dir", data.string(), "--input", input.string(),
                                                  "--screenshot", shot});
        EXPECT_EQ(run.exitCode, 0) << run.output;
        return Played{ReadFile(shot), ReadFile(data / "haptics.ndjson")};
    };
    const Played first = play("first", "1");
    const Played again = play("again", "1");
    ASSERT_GT(first.picture.size(), 100u);
    EXPECT_NE(first.pulses.find("MediumImpact"), std::string::npos) << "the walk collected nothing";
    EXPECT_TRUE(first.picture == again.picture) << "the same run drew another picture";
    EXPECT_EQ(first.pulses, again.pulses);
    // Another seed throws the pieces elsewhere: the comparison sees positions.
    EXPECT_FALSE(first.picture == play("other", "2").picture);
}
