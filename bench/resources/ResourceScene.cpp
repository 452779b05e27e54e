/*
 * Starts the real game headless in a world of its own, waits for the first location to load, puts
 * the game in play, lays out the nuggets and times World::Step alone. The setup order matters:
 * services go in before StartGame, and the player and the nugget template are checked before the
 * state change and the spawning that use them. On failure it returns early with `error` set and no
 * samples, so a caller has to look at `error` first.
 */
#include "bench/resources/ResourceScene.h"

#include "app/CommandLine.h"
#include "app/GameEntry.h"
#include "app/Runner.h"
#include "game/core/CoreTypes.h"
#include "game/core/StateManager.h"
#include "game/player/Player.h"
#include "game/player/Ressource.h"
#include "game/stations/CraftZone.h"

#include "platform/base/Random.h"
#include "platform/resources/ResourceStore.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/World.h"

#include <chrono>
#include <cmath>

namespace Bench {

namespace {
constexpr float kFrame = 1.0f / 50.0f;
}

FrameTimes RunResourceScene(const std::filesystem::path& assets, const std::filesystem::path& scratch,
                            int pieces, int warmup, int frames) {
    FrameTimes out;
    out.pieces = pieces;
    Engine::WorldSettings settings;
    settings.assetsDir = assets;
    settings.dataDir = scratch / ("ours-" + std::to_string(pieces));
    // Clears what an earlier run with the same count left, so the game starts without saved data.
    std::filesystem::remove_all(settings.dataDir);
    std::filesystem::create_directories(settings.dataDir);
    Engine::World world(settings);
    // A fixed wall time and a fixed random seed keep the starting conditions the same from run to
    // run.
    world.GetClock().SetSimulatedWall(1767225600.0, 0);
    Engine::Random::InitState(1);
    Placer::InstallServices(world, /*headless=*/true, Engine::RemoteConfigSettings{});
    Placer::RunOptions options;
    if (!Placer::StartGame(world, options, out.error)) return out;
    // Until location 0 is in.
    for (int i = 0; i < 300 && !world.FindFirst<CraftZone>(); ++i)
        world.Step(kFrame);
    // The loop above gives up after 300 steps, 6 simulated seconds, so the location may still be
    // absent here and is tested again below.
    Player* player = Player::Instance();
    const Engine::ObjectTemplate* nugget = world.Resources().LoadTemplate("Nugget", &out.error);
    if (!world.FindFirst<CraftZone>() || !player || !nugget) {
        // A message from the template load is kept; this one fills in when there is none.
        if (out.error.empty()) out.error = "location 0 did not load";
        return out;
    }
    StateManager::Instance()->ChangeState(GameState::GAME);
    // Adds the stack's full limit, which leaves no room for the nuggets in reach and so keeps the
    // piece count constant while frames are timed.
    player->Stacks().AddPlayerStack(CurrencyType::NUGGET, player->Stacks()._currencyStackLimite);

    // A grid one unit apart, centred on the player.
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(pieces))));
    // Integer division centres the cells and the 0.5 puts each piece mid-cell. 1,000 pieces give
    // side 32, so x and z run from 0 - 16 + 0.5 = -15.5 to 15.5.
    for (int i = 0; i < pieces; ++i) {
        const Engine::Vector3 at(static_cast<float>(i % side - side / 2) + 0.5f, 0.5f,
                                 static_cast<float>(i / side - side / 2) + 0.5f);
        Engine::SceneObject* piece = world.Instantiate(*nugget, at, Engine::IdentityRotation());
        piece->GetComponent<Ressource>()->SetRessource();
    }
    for (int i = 0; i < warmup; ++i)
        world.Step(kFrame);
    out.microseconds.reserve(static_cast<std::size_t>(frames));
    // The clock is read right around the step, so storing the sample is not part of the measured
    // time.
    for (int i = 0; i < frames; ++i) {
        const auto start = std::chrono::steady_clock::now();
        world.Step(kFrame);
        const auto end = std::chrono::steady_clock::now();
        out.microseconds.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    return out;
}

} // namespace Bench
