/*
 * Builds colon-separated event ids from zero-padded level, world and step numbers and sends them
 * as design or progression events. Levels are kept in a map in the current world's shared state,
 * and each level keeps its own steps, which point back to it for their ids. Starting stores the
 * play time; completing or failing sends the progression event and then the time since that start.
 */
#include "toolkit/analytics/Analytics.h"

#include "toolkit/analytics/AnalyticsTime.h"

#include "platform/analytics/AnalyticsService.h"
#include "platform/base/SharedState.h"

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace VorplexTools::QuarnManager {

namespace {

using Engine::ProgressionStatus;

// The service is looked up on each call, so an event goes to whichever world is current when it is
// sent.
void Design(const std::string& id) {
    if (auto* service = Engine::AnalyticsService::Current()) service->SendDesignEvent(id);
}

void Design(const std::string& id, float value) {
    if (auto* service = Engine::AnalyticsService::Current()) service->SendDesignEvent(id, value);
}

void Progress(ProgressionStatus status, const std::vector<std::string>& ids) {
    if (auto* service = Engine::AnalyticsService::Current()) service->SendProgressionEvent(status, ids);
}

float Playtime() {
    return Analyticss::AnalyticsTime::SessionPlaytime();
}

} // namespace

std::string Analytics::Padded(int value) {
    // Widened before negating, because the lowest int has no positive counterpart in 32 bits. Only
    // the digits are padded, then the sign goes in front: -3 becomes "0003", then "-0003".
    const std::int64_t wide = value;
    std::string digits = std::to_string(wide < 0 ? -wide : wide);
    if (digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
    return wide < 0 ? "-" + digits : digits;
}

std::string Analytics::FloatText(float value) {
    char buffer[32];
    // Gives the shortest text that reads back as the same float, whatever the locale. No
    // terminator is written, so the string ends at result.ptr.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

namespace {
struct LevelEventSlot {
    std::map<int, Analytics::LevelEvent> events;
};
} // namespace

// The current world's: a level handed out in one world is none of another's.
std::map<int, Analytics::LevelEvent>& Analytics::levelEvents() {
    return Engine::SharedState::Current().Get<LevelEventSlot>().events;
}

void Analytics::CustomEvent(const std::string& eventName) {
    Design(eventName);
}

void Analytics::CustomEvent(const std::string& eventName, float eventValue) {
    Design(eventName, eventValue);
}

Analytics::LevelEvent& Analytics::GetLevel(int index, const std::string& id) {
    auto& events = levelEvents();
    auto it = events.find(index);
    // The level enters the map before it has steps, so no step points at the temporary. Map nodes
    // do not move, so the returned reference and the steps' back pointers survive later
    // insertions.
    if (it == events.end()) it = events.emplace(index, LevelEvent(index, id)).first;
    return it->second;
}

// ---------------------------------------------------------------- LevelEvent

Analytics::LevelEvent::LevelEvent(int levelIndex, const std::string& levelId)
    : index("Level_" + Padded(levelIndex)), hasId(!levelId.empty()) {
    if (hasId) id = "LvlId_" + levelId;
    // Until SetWorld is called, events that use the combined id carry the level alone.
    indexAndWorld = index;
}

// Rebuilds from index instead of appending, so a second call replaces the world. Progression,
// time, reset, skip and custom events do not use the combined id and keep the plain index.
void Analytics::LevelEvent::SetWorld(int worldIndex) {
    world = "World_" + Padded(worldIndex);
    indexAndWorld = index + ":" + world;
    hasWorld = true;
}

Analytics::LevelEvent::StepEvent& Analytics::LevelEvent::GetStep(int stepIndex) {
    auto it = stepEvents.find(stepIndex);
    if (it == stepEvents.end()) it = stepEvents.emplace(stepIndex, StepEvent(*this, stepIndex)).first;
    return it->second;
}

void Analytics::LevelEvent::CustomEvent(const std::string& eventName) {
    Design(index + ":" + eventName);
}

void Analytics::LevelEvent::CustomEvent(const std::string& eventName, float eventValue) {
    Design(index + ":" + eventName, eventValue);
}

// A level with an id is reported twice, as two separate progressions. Calling this again restarts
// the timing.
void Analytics::LevelEvent::ProgressionStart() {
    Progress(ProgressionStatus::Start, {index});
    if (hasId) Progress(ProgressionStatus::Start, {id});
    sessionPlaytimeStart = Playtime();
}

void Analytics::LevelEvent::ProgressionComplete() {
    Progress(ProgressionStatus::Complete, {index});
    if (hasId) Progress(ProgressionStatus::Complete, {id});
    ProgressionTime();
}

void Analytics::LevelEvent::ProgressionFailed() {
    Progress(ProgressionStatus::Fail, {index});
    if (hasId) Progress(ProgressionStatus::Fail, {id});
    ProgressionTime();
}

// Started at 12 s and completed at 47.5 s, a level sends 35.5. The start is kept, so a repeated
// call measures from the same point; with no start it is 0 and the whole session is sent.
void Analytics::LevelEvent::ProgressionTime() {
    Design("Time:" + index, Playtime() - sessionPlaytimeStart);
}

void Analytics::LevelEvent::Reset() {
    Design("Reset:" + index);
}

void Analytics::LevelEvent::Skip() {
    Design("Skip:" + index);
}

void Analytics::LevelEvent::Money(int value, int valueInWallet) {
    Design("ClaimableMoney:" + indexAndWorld, static_cast<float>(value));
    Design("TotalMoney:" + indexAndWorld, static_cast<float>(valueInWallet));
}

void Analytics::LevelEvent::Score(int value) {
    Design("Score:" + indexAndWorld, static_cast<float>(value));
}

void Analytics::LevelEvent::Progression(int value) {
    Design("Progression:" + indexAndWorld, static_cast<float>(value));
}

void Analytics::LevelEvent::PlayerPerformance(const std::string& name, int value) {
    PlayerPerformance(name, std::to_string(value));
}

void Analytics::LevelEvent::PlayerPerformance(const std::string& name, float value) {
    PlayerPerformance(name, FloatText(value));
}

// The value becomes part of the id instead of a number attached to the event.
void Analytics::LevelEvent::PlayerPerformance(const std::string& name, const std::string& value) {
    Design("PlayerPerformance:" + indexAndWorld + ":" + name + ":" + value);
}

void Analytics::LevelEvent::IncrementalUpgrade(const std::string& name, int level) {
    Design(name + "Lvl:" + indexAndWorld + ":" + std::to_string(level));
}

void Analytics::LevelEvent::IncrementalOfflineReward(int value) {
    Design("OfflineReward:" + indexAndWorld, static_cast<float>(value));
}

// ---------------------------------------------------------------- StepEvent

Analytics::LevelEvent::StepEvent::StepEvent(LevelEvent& level, int stepIndex)
    : levelEvent(&level), index("Part_" + Padded(stepIndex)) {}

// Uses the level's plain index, so a world set on the level does not show in step ids.
std::string Analytics::LevelEvent::StepEvent::Path() const {
    return levelEvent->index + ":" + index;
}

void Analytics::LevelEvent::StepEvent::CustomEvent(const std::string& eventName) {
    Design(Path() + ":" + eventName);
}

void Analytics::LevelEvent::StepEvent::CustomEvent(const std::string& eventName, float eventValue) {
    Design(Path() + ":" + eventName, eventValue);
}

// Level and step form one two-part progression, and the level's id is not used. The step keeps its
// own start time, separate from the level's.
void Analytics::LevelEvent::StepEvent::ProgressionStart() {
    Progress(ProgressionStatus::Start, {levelEvent->index, index});
    sessionPlaytimeStart = Playtime();
}

void Analytics::LevelEvent::StepEvent::ProgressionComplete() {
    Progress(ProgressionStatus::Complete, {levelEvent->index, index});
    ProgressionTime();
}

void Analytics::LevelEvent::StepEvent::ProgressionFailed() {
    Progress(ProgressionStatus::Fail, {levelEvent->index, index});
    ProgressionTime();
}

void Analytics::LevelEvent::StepEvent::ProgressionTime() {
    Design("Time:" + Path(), Playtime() - sessionPlaytimeStart);
}

void Analytics::LevelEvent::StepEvent::Reset() {
    Design("Reset:" + Path());
}

void Analytics::LevelEvent::StepEvent::Skip() {
    Design("Skip:" + Path());
}

} // namespace VorplexTools::QuarnManager
