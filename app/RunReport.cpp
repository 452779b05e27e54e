/*
 * Builds the balance report by comparing game state from one frame to the next. Observe runs after
 * a frame: it opens a new location when the stored level changes, compares the stations with what
 * it last saw, then samples resources and affordability once per whole game second. Samples open
 * and close stalls, so stall edges fall on whole seconds unless a location change or the end of
 * the run cuts one short. Write turns the collected locations and rows into the two files, and
 * reads the analytics events from the world at that moment.
 */
#include "app/RunReport.h"

#include "game/stations/AutomatizationMiniGame.h"
#include "game/stations/StageCoachStation.h"
#include "game/stations/TechnologyTable.h"
#include "game/stations/UnlockScript.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/prefs/Preferences.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/World.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>

namespace Placer {

namespace {

// An empty map stands in when there is no current store, so lookups need no null check. It is
// static because a reference to it is returned.
const std::map<std::string, Engine::PreferenceStore::Value>& Store() {
    static const std::map<std::string, Engine::PreferenceStore::Value> kEmpty;
    const Engine::PreferenceStore* store = Engine::Preferences::Current();
    return store ? store->All() : kEmpty;
}

// Integers and floats both come back as double. A string under the key gives the fallback, just as
// a missing key does.
double Stored(const std::string& key, double fallback = 0) {
    const auto& all = Store();
    const auto it = all.find(key);
    if (it == all.end()) return fallback;
    if (const auto* i = std::get_if<std::int32_t>(&it->second)) return *i;
    if (const auto* f = std::get_if<float>(&it->second)) return *f;
    return fallback;
}

// DIRT has no stored balance and yields an empty key, which Affordable takes as never affordable.
const char* StoreKeyOf(CurrencyType type) {
    switch (type) {
    case CurrencyType::NUGGET: return "PlayerNuggets";
    case CurrencyType::GOLD: return "PlayerGolds";
    case CurrencyType::MONEY: return "PlayerMoney";
    case CurrencyType::JEWELRY: return "PlayerJewelry";
    case CurrencyType::DIRT: return "";
    }
    return "";
}

// A price of zero or less does not count as affordable, so an item without a price cannot end a
// stall. With 49.5 stored, a price of 50 is out of reach; with 50 stored it is met.
bool Affordable(CurrencyType type, int price) {
    const char* key = StoreKeyOf(type);
    return *key && price > 0 && Stored(key) >= price;
}

// The name a spot's opening goes by: what it reveals, else its own key.
std::string UnlockName(const UnlockScript& spot) {
    if (const Engine::SceneObject* o = spot._objToUnlock.Get()) return o->Name();
    return spot._name.empty() ? spot.Owner().Name() : spot._name;
}

// One key per analytics event: a design event's id; a progression event's status and ids; an ad
// event's action.
std::string EventKey(const Engine::AnalyticsEvent& e) {
    if (e.type == Engine::AnalyticsEventType::Design) return e.id;
    if (e.type == Engine::AnalyticsEventType::Progression) {
        // Ids follow the status in order, so ids a and b end the key with ":a:b", and events that
        // differ in one id are counted apart.
        std::string key = std::string("progression:") + Engine::ProgressionStatusName(e.status);
        for (const std::string& id : e.ids) key += ":" + id;
        return key;
    }
    return std::string(Engine::AnalyticsEventTypeName(e.type));
}

// Rounds to three decimals to keep the JSON readable: 12.34567 becomes 12.346. Write uses it for
// minutes as well.
nlohmann::json Seconds(double t) {
    return std::round(t * 1000.0) / 1000.0;
}

} // namespace

const std::vector<std::string>& RunReport::ResourceKeys() {
    static const std::vector<std::string> keys = {"PlayerNuggets", "PlayerGolds", "PlayerMoney",
                                                  "PlayerJewelry", "PlayerPan",   "PlayerLevel"};
    return keys;
}

// The level check must come first: WatchStations and Sample both write to locations_.back(), which
// exists only once a location has been opened.
void RunReport::Observe(Engine::World& world, double gameTime) {
    const int level = static_cast<int>(Stored("Level"));
    if (locations_.empty() || locations_.back().index != level) {
        if (!locations_.empty()) {
            // Closes the stall while back() is still the location being left, so its length is
            // charged there and not to the next one.
            EndStall(gameTime);
            Location& done = locations_.back();
            done.end = gameTime;
            // Only a rise in level is a win. Going from 3 to 2 also starts a new location, but
            // without the milestone. coachName_ still holds the name seen before the change, as
            // WatchStations has not run yet in this call.
            if (level > done.index) done.milestones.push_back({gameTime, "win", coachName_});
        }
        // The run's first location starts with the run.
        locations_.push_back({level, locations_.empty() ? 0.0 : gameTime, std::nullopt, {}, {}});
        coachName_ = "StageCoach";
        // Forgetting the old stations makes the first look at the new location a fresh baseline,
        // so spots already open there are not reported as unlocks.
        unlocked_.clear();
        tiers_.clear();
        orders_.clear();
    }
    WatchStations(world, gameTime);
    // Catches up on each whole second passed since the last call. With nextSecond_ at 1 and
    // gameTime 2.5 it writes rows for 1 and 2, both from the present state. The small tolerance
    // lets a sum of frame times just short of a second count as that second.
    while (static_cast<double>(nextSecond_) <= gameTime + 1e-9) {
        Sample(world, static_cast<double>(nextSecond_));
        ++nextSecond_;
    }
}

// emplace leaves an existing entry alone, so `it->second` is the value from the previous call and
// `fresh` marks a first sighting, which is recorded without a milestone. The object's path is the
// key, because names may repeat.
void RunReport::WatchStations(Engine::World& world, double t) {
    Location& here = locations_.back();
    for (UnlockScript* spot : world.FindAll<UnlockScript>(true)) {
        const std::string key = spot->Owner().Path();
        auto [it, fresh] = unlocked_.emplace(key, spot->_unlock);
        if (!fresh && !it->second && spot->_unlock) here.milestones.push_back({t, "unlock", UnlockName(*spot)});
        it->second = spot->_unlock;
    }
    for (TechnologyTable* table : world.FindAll<TechnologyTable>(true)) {
        const std::string key = table->Owner().Path();
        auto [it, fresh] = tiers_.emplace(key, table->_currentLevel);
        if (!fresh && table->_currentLevel > it->second)
            here.milestones.push_back(
                {t, "tier", (table->_name.empty() ? table->Owner().Name() : table->_name) + " " +
                                std::to_string(table->_currentLevel)});
        it->second = table->_currentLevel;
    }
    // Keeps the last known name when no coach is found or it has none, so a win can still be
    // named.
    if (auto* coach = world.FindFirst<StageCoachStation>(); coach && !coach->_name.empty()) coachName_ = coach->_name;
    for (AutomatizationMiniGame* station : world.FindAll<AutomatizationMiniGame>(true)) {
        const std::string key = station->Owner().Path();
        auto [it, fresh] = orders_.emplace(key, station->convertStackBuffer());
        // A growing buffer means a purchase. A jump from 2 to 5 within one call gives one
        // milestone; a drop only lowers the baseline for the next comparison.
        if (!fresh && station->convertStackBuffer() > it->second)
            here.milestones.push_back({t, "purchase", station->Owner().Name()});
        it->second = station->convertStackBuffer();
    }
}

// Decides whether a sampled second belongs to a stall: one affordable spot, table tier or coach is
// enough. A missing player level reads as 1.
bool RunReport::AnythingAffordable(Engine::World& world) const {
    const double playerLevel = Stored("PlayerLevel", 1);
    for (UnlockScript* spot : world.FindAll<UnlockScript>()) {
        // Open spots and those above the player's level are not on offer, so their prices do not
        // matter.
        if (spot->_unlock || playerLevel < spot->_unlockData._levelRequired) continue;
        if (Affordable(spot->_unlockData._currencyType, spot->_currentPrice)) return true;
    }
    for (TechnologyTable* table : world.FindAll<TechnologyTable>()) {
        // OnSale is tested before _currentLevel is used as an index into _levelData.
        if (!table->OnSale()) continue;
        const auto& tier = table->_levelData[static_cast<std::size_t>(table->_currentLevel)];
        if (Affordable(tier._currencyType, table->_currentPrice)) return true;
    }
    for (StageCoachStation* coach : world.FindAll<StageCoachStation>())
        if (Affordable(coach->_stageCoachData._currencyType, coach->_currentPrice)) return true;
    return false;
}

// Values are pushed in the column order of the CSV header: time, location, then ResourceKeys().
void RunReport::Sample(Engine::World& world, double t) {
    std::vector<double> row{t, static_cast<double>(locations_.back().index)};
    for (const std::string& key : ResourceKeys()) row.push_back(Stored(key));
    rows_.push_back(std::move(row));
    if (AnythingAffordable(world)) {
        EndStall(t);
    } else if (!stallStart_) {
        // Set only when no stall is open, so the start stays at the first second without an offer.
        // Nothing affordable at 10, 11 and 12 but something at 13 gives start 10, length 3.
        stallStart_ = t;
    }
}

void RunReport::EndStall(double t) {
    if (!stallStart_) return;
    // A stall with no length is dropped, but the start is cleared either way.
    if (t > *stallStart_) locations_.back().stalls.push_back({*stallStart_, t - *stallStart_});
    stallStart_.reset();
}

bool RunReport::Write(const std::filesystem::path& dir, const Summary& summary, Engine::World& world,
                      std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec || !std::filesystem::is_directory(dir)) {
        error = "--report: cannot create the folder " + dir.string();
        return false;
    }
    // An open stall ends with the run (it lasted at least this long).
    std::vector<Location> locations = locations_;
    if (stallStart_ && !locations.empty() && summary.gameSeconds > *stallStart_)
        locations.back().stalls.push_back({*stallStart_, summary.gameSeconds - *stallStart_});

    // The ordered type keeps the fields in the order they are added here.
    nlohmann::ordered_json j;
    j["format"] = 1;
    j["seed"] = summary.seed;
    j["until"] = summary.until;
    j["met"] = summary.met;
    j["exit_status"] = summary.exitStatus;
    j["wall_seconds"] = Seconds(summary.wallSeconds);
    j["game_seconds"] = Seconds(summary.gameSeconds);
    j["frames"] = summary.frames;
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const Location& l : locations) {
        nlohmann::ordered_json o;
        o["index"] = l.index;
        o["start"] = Seconds(l.start);
        // The location still running at the end has no end time, so its end and minutes are null.
        // One from 120 to 300 seconds reads 3 minutes.
        o["end"] = l.end ? nlohmann::ordered_json(Seconds(*l.end)) : nlohmann::ordered_json();
        o["minutes"] = l.end ? nlohmann::ordered_json(Seconds((*l.end - l.start) / 60.0)) : nlohmann::ordered_json();
        nlohmann::ordered_json ms = nlohmann::ordered_json::array();
        for (const Milestone& m : l.milestones) ms.push_back({{"t", Seconds(m.t)}, {"kind", m.kind}, {"name", m.name}});
        o["milestones"] = ms;
        nlohmann::ordered_json ss = nlohmann::ordered_json::array();
        double longest = 0;
        for (const Stall& s : l.stalls) {
            ss.push_back({{"start", Seconds(s.start)}, {"length", Seconds(s.length)}});
            longest = std::max(longest, s.length);
        }
        o["stalls"] = ss;
        o["longest_stall"] = Seconds(longest);
        list.push_back(o);
    }
    j["locations"] = list;
    // A sorted map gives the event keys a stable order, so reports of two runs compare easily.
    // Without an analytics service the counts are empty.
    std::map<std::string, int> counts;
    if (auto* analytics = world.GetSystem<Engine::AnalyticsService>())
        for (const Engine::AnalyticsEvent& e : analytics->Events()) ++counts[EventKey(e)];
    j["event_counts"] = counts;

    {
        std::ofstream out(dir / "report.json", std::ios::binary | std::ios::trunc);
        out << j.dump(2) << '\n';
        if (!out) {
            error = "--report: cannot write " + (dir / "report.json").string();
            return false;
        }
    }
    std::ofstream csv(dir / "resources.csv", std::ios::binary | std::ios::trunc);
    csv << "t,location";
    for (const std::string& key : ResourceKeys()) csv << ',' << key;
    csv << '\n';
    for (const auto& row : rows_) {
        for (std::size_t i = 0; i < row.size(); ++i) csv << (i ? "," : "") << row[i];
        csv << '\n';
    }
    if (!csv) {
        error = "--report: cannot write " + (dir / "resources.csv").string();
        return false;
    }
    return true;
}

} // namespace Placer
