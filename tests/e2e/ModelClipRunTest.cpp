#include "tests/support/RunPlacer.h"
#include "tests/support/TempAssets.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace Engine::Testing;

namespace {

// The clips the hero's model switched to, in order, from the run's log.
std::vector<std::string> HeroClips(const std::string& script, const char* seconds) {
    TempAssets dir;
    const auto input = dir.Write("input.txt", script);
    const auto data = dir.Root() / "data";
    const PlacerRun run =
        RunPlacer({"--headless", "--seconds", seconds, "--data-dir", data.string(), "--input", input.string()});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    std::vector<std::string> clips;
    std::istringstream log(ReadFile(data / "log.txt"));
    const std::string mark = "ModelRenderer on 'Player/Character': clip ";
    for (std::string line; std::getline(log, line);)
        if (const auto at = line.find(mark); at != std::string::npos) clips.push_back(line.substr(at + mark.size()));
    return clips;
}

} // namespace

TEST(ModelClipRun, TheHerosClipFollowsWalkingCarryingDiggingAndStopping) {
    using Clips = std::vector<std::string>;
    struct Case {
        const char* clip;
        const char* script;
        const char* seconds;
        Clips expected;
    };
    const Case cases[] = {
        {"idle: standing after Play", "1.0 click MainMenu/Body/Play\n", "3", Clips{"idle"}},
        {"walk: a key held, then let go", "1.0 click MainMenu/Body/Play\n1.5 key w down\n2.5 key w up\n", "3",
         Clips{"idle", "walk", "idle"}},
        // Up to the craft zone, whose nuggets fly to the hero by 9 s; walking off with them carries.
        {"carry: walking with nuggets on the stack",
         "1.0 click MainMenu/Body/Play\n1.5 key w down\n3.0 key w up\n9.0 key s down\n10.0 key s up\n", "11",
         Clips{"idle", "walk", "idle", "carry", "idle"}},
        // Into the river: the pan scoops, and keeps scooping while it holds the dirt.
        {"dig: in the river with the pan",
         "1.0 click MainMenu/Body/Play\n1.5 key d down\n2.9 key s down\n2.95 key d up\n4.0 key s up\n", "5",
         Clips{"idle", "walk", "dig"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HeroClips(c.script, c.seconds), c.expected) << c.clip;
}
