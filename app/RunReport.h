#pragma once
// The balance report of --report DIR (docs/report.md): per location its start and end, the
// milestones (unlock, tier, purchase, win) and the stalls (spans in which nothing on sale was
// affordable); the stored resources sampled each game second; the count of each analytics event.
// It watches the store and the stations' public state after every frame, and changes neither.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Engine {
class World;
}

namespace Placer {

class RunReport {
public:
    struct Milestone {
        double t = 0;
        std::string kind; // unlock, tier, purchase, win
        std::string name;
    };
    struct Stall {
        double start = 0;
        double length = 0;
    };
    struct Location {
        int index = 0;
        double start = 0;
        std::optional<double> end;
        std::vector<Milestone> milestones;
        std::vector<Stall> stalls;
    };
    struct Summary {
        std::int64_t seed = 0;
        std::string until;
        bool met = false;
        int exitStatus = 0;
        double wallSeconds = 0;
        double gameSeconds = 0;
        std::int64_t frames = 0;
    };

    // The stored values sampled into resources.csv, in column order.
    static const std::vector<std::string>& ResourceKeys();

    // After each frame, with the world's game time at its end.
    void Observe(Engine::World& world, double gameTime);

    const std::vector<Location>& Locations() const { return locations_; }

    // Writes report.json and resources.csv into `dir` (made when missing); false with `error`
    // naming the file that could not be written.
    bool Write(const std::filesystem::path& dir, const Summary& summary, Engine::World& world,
               std::string& error);

private:
    void Sample(Engine::World& world, double t);
    void WatchStations(Engine::World& world, double t);
    bool AnythingAffordable(Engine::World& world) const;
    void EndStall(double t);

    std::vector<Location> locations_;
    std::vector<std::vector<double>> rows_; // t, location, then the resource keys
    std::int64_t nextSecond_ = 0;
    std::optional<double> stallStart_;
    std::map<std::string, bool> unlocked_;   // spot key -> open, as first seen in this location
    std::map<std::string, int> tiers_;       // table key -> tier
    std::map<std::string, int> orders_;      // automated station -> queued orders
    std::string coachName_;                  // the location's stage coach, named in its win
};

} // namespace Placer
