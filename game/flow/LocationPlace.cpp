/*
 * Translates a running level index into a place in the authored list, by asking the sequence which
 * level it plays and searching the list for that same object. Format then turns the result into
 * text.
 */
#include "game/flow/LocationPlace.h"

#include "toolkit/levels/LevelManager.h"
#include "toolkit/levels/LevelSequence.h"
#include "toolkit/levels/SceneLevelData.h"

#include <algorithm>

namespace {
int PlaceOf(VorplexTools::Levels::LevelSequence& sequence,
            const std::vector<VorplexTools::Levels::SceneLevelData*>& list, int index) {
    // Place 0 stands for both a negative index and a level absent from the list. A level listed
    // twice yields its first place.
    if (index < 0) return 0;
    const auto* data = sequence.GetLevel(index);
    const auto it = std::find(list.begin(), list.end(), data);
    return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

void ReplaceAll(std::string& text, const std::string& key, const std::string& value) {
    // The search resumes after the inserted value, so a value containing the key cannot loop
    // forever.
    for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
        text.replace(at, key.size(), value);
}
} // namespace

LocationPlace LocationPlace::Of(int levelIndex) {
    LocationPlace place;
    auto* levels = VorplexTools::Levels::LevelManager::Instance();
    auto* sequence = levels ? levels->GetLevelSequence() : nullptr;
    if (!sequence) return place;
    const auto list = sequence->GetSceneLevelsData();
    place.count = static_cast<int>(list.size());
    if (place.count == 0) return place;
    place.position = PlaceOf(*sequence, list, levelIndex);
    // With 3 locations, indices 0 to 2 are first plays and 3 is the first repeat. The same index 3
    // is looked up below to find where play goes back to.
    place.repeat = levelIndex >= place.count;
    place.firstRepeated = PlaceOf(*sequence, list, place.count);
    return place;
}

std::string LocationPlace::Format(const std::string& format) const {
    std::string text = format;
    ReplaceAll(text, "{n}", std::to_string(position + 1));
    ReplaceAll(text, "{last}", std::to_string(count));
    ReplaceAll(text, "{first}", std::to_string(firstRepeated + 1));
    return text;
}
