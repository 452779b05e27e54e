#include "tests/support/RunPlacer.h"
#include "tests/support/TempAssets.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

using namespace Engine::Testing;

namespace {

// An offer as a designer wires it: the chest button's click runs its rewarded button's OnClick, and
// the rewarded button's two events report to the ads controller as offers named "Clicked" and
// "Rewarded", so each run of them leaves design events in the analytics log.
constexpr const char* kOfferScene = R"({"objects": [
  {"name": "Ads", "id": "ads", "components": [
    {"type": "Advertisement", "fields": {"showBannerAtStart": false}}, {"type": "AdvertisementStarter"}]},
  {"name": "Offer", "components": [{"type": "RectTransform"}, {"type": "Canvas"}, {"type": "PointerRaycaster"}], "children": [
    {"name": "Chest", "id": "chest", "components": [
      {"type": "RectTransform", "fields": {"sizeDelta": [300, 150]}}, {"type": "Image"},
      {"type": "Button", "fields": {"onClick": [
        {"target": {"ref": "chest", "component": "RewardedButtonSwitchSprite"}, "method": "OnClick"}]}},
      {"type": "RewardedButtonSwitchSprite", "fields": {
        "rewardedPlacement": "Chest", "button": {"ref": "chest"}, "image": {"ref": "chest"},
        "OnClickBeforeRewarded": [
          {"target": {"ref": "ads", "component": "Advertisement"}, "method": "ProposeRewardedVideo", "arguments": ["Clicked"]}],
        "OnClickAfterRewarded": [
          {"target": {"ref": "ads", "component": "Advertisement"}, "method": "ProposeRewardedVideo", "arguments": ["Rewarded"]}]}}]}]}
]})";

} // namespace

TEST(RewardedButtonRun, OneClickOnAButtonWiredInItsSceneRunsOneOfferOneVideoAndOneResult) {
    TempAssets dir;
    const auto scene = dir.Write("Offer.json", kOfferScene);
    const auto script = dir.Write("click.txt", "4 click Offer/Chest\n");
    const PlacerRun run =
        RunPlacer({"--headless", "--test-ads", "--seconds", "10", "--data-dir",
                   (dir.Root() / "data").string(), "--scene", scene.string(), "--input", script.string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::vector<std::string> placements;
    for (const std::string& line : ReadLines(dir.Root() / "data" / "analytics.ndjson")) {
        const auto e = nlohmann::json::parse(line);
        if (e["service"] != "analytics" || e["type"] != "design") continue;
        const std::string id = e["id"].get<std::string>();
        const std::string prefix = "AdsEstimation:Rewarded:Placement:";
        if (id.rfind(prefix, 0) == 0) placements.push_back(id.substr(prefix.size()));
    }
    // The result reaches the button before the controller reports the video completed.
    EXPECT_EQ(placements, (std::vector<std::string>{"Chest:Propose", "Clicked:Propose", "Chest:Show",
                                                    "Rewarded:Propose", "Chest:Completed"}));
}
