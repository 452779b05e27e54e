/*
 * Builds a small scene with a settings panel, shows it, and compares the texts on screen with the
 * rows the settings record should give. A rig writes the settings to a temporary asset folder,
 * starts the SDK on that folder and wires template rows into a panel that begins hidden. Showing
 * the panel makes the real rows, which the rig reads back from top to bottom as plain strings. The
 * settings have to be on disk before Bootstrap, and the panel is shown last.
 */
#include "tests/sdk/SdkWorld.h"
#include "tests/support/TempAssets.h"
#include "tests/support/CapturedLog.h"

#include "sdk/checker/IntegrationChecker.h"
#include "sdk/checker/Panel.h"

#include "platform/runtime/SceneObject.h"
#include "platform/runtime/Transform.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Engine::Testing;
using namespace VorplexTools::QuarnManager::IntegrationCheckers;

namespace {

// GameState 2 comes out as "Live" in the expected rows, and of the two SocialAppIds the first is
// the one displayed.
constexpr const char* kSettings = R"({"type": "Vorplex.Internal.GameInfos", "fields": {
  "StudioName": "Gold Works", "GameName": "Placer", "GameState": 2, "SocialAppIds": ["social-1", "social-2"],
  "AndroidConfiguration": {"AnalyticsGameKey": "game-key", "AnalyticsSecretKey": "s3cr3t-k3y-9f2a",
                           "AttributionAppKey": "attr-key", "AttributionAppId": "attr-id"}}})";

// The checker as a scene places it: a hidden panel with a model heading and a model row.
struct CheckerRig {
    // The SDK gets the asset root while the folder still holds no settings; the file follows in
    // the body, ahead of Bootstrap. An empty string writes no file, so the SDK starts with no
    // record.
    explicit CheckerRig(const std::string& settings = kSettings) : sdk({.assets = assets.Root()}) {
        if (!settings.empty()) assets.Write("resources/VorplexSettings.json", settings);
        sdk.Bootstrap();
        SceneObject* checker = sdk.tw.Create("IntegrationChecker");
        panelObject = sdk.tw.Create("Panel", checker);
        RectTransform::Of(*panelObject);
        SceneObject* titleObject = sdk.tw.Create("Title", panelObject);
        RectTransform::Of(*titleObject).SetAnchoredPosition({0, 400});
        Title* title = titleObject->AddComponent<Title>();
        title->titleText = titleObject->AddComponent<Text>();
        SceneObject* infoObject = sdk.tw.Create("Info", panelObject);
        RectTransform::Of(*infoObject);
        SceneObject* valueObject = sdk.tw.Create("Value", infoObject);
        RectTransform::Of(*valueObject);
        Info* info = infoObject->AddComponent<Info>();
        info->titleText = infoObject->AddComponent<Text>();
        info->valueText = valueObject->AddComponent<Text>();
        panel = panelObject->AddComponent<Panel>();
        panel->defaultTitle = title;
        panel->defaultInfo = info;
        checker->AddComponent<VorplexTools::QuarnManager::IntegrationChecker>()->checkerPanel = panel;
        panelObject->SetActive(false);
    }

    // "-- heading --" or "Label: value" for every row in use, in order on screen.
    std::vector<std::string> Rows() const {
        std::vector<std::string> out;
        float lastY = 1e9f;
        for (const auto& child : panelObject->Children()) {
            if (!child->ActiveInHierarchy()) continue;
            if (auto* t = child->GetComponent<Title>()) {
                if (t->IsOriginal()) continue;
                out.push_back(t->titleText->GetText());
            } else if (auto* i = child->GetComponent<Info>()) {
                if (i->IsOriginal()) continue;
                out.push_back(i->titleText->GetText() + " " + i->valueText->GetText());
            } else {
                continue;
            }
            const float y = RectTransform::Of(*child).AnchoredPosition().y;
            // Strictly below, so two rows at the same height fail too. This also ties the order of
            // the children to the order on screen, so no sorting is needed.
            EXPECT_LT(y, lastY) << "each row below the one before";
            lastY = y;
        }
        return out;
    }

    // Must be declared before sdk, whose initialiser calls assets.Root(). Members are destroyed in
    // reverse, so the folder outlives the SDK.
    TempAssets assets;
    SdkWorld sdk;
    SceneObject* panelObject = nullptr;
    Panel* panel = nullptr;
};

} // namespace

// A second showing must not add a second set of rows: the list stays at 15 entries and does not
// grow to 30. The key in the settings has 15 characters, so its row shows 11 stars and the last
// four.
TEST(IntegrationChecker, ItListsEveryRowOnceAfterShowHideShowAndMasksTheSecretKey) {
    CheckerRig rig;
    CapturedLog log;
    rig.panel->SetActive(true);
    rig.sdk.tw.Step();
    rig.panel->SetActive(false);
    EXPECT_FALSE(rig.panelObject->ActiveSelf());
    rig.panel->SetActive(true);
    rig.sdk.tw.Step();
    EXPECT_TRUE(rig.panel->IsActivated());
    const std::vector<std::string> expected = {"-- QUARN --",
                                               "Studio Name: Gold Works",
                                               "Game Name: Placer",
                                               "State: Live",
                                               "-- SOCIAL SDK --",
                                               "Initialized: Yes",
                                               "App ID: social-1",
                                               "-- ANALYTICS SERVICE --",
                                               "Initialized: Yes",
                                               "Game Key: game-key",
                                               "Secret Key: ***********9f2a",
                                               "-- ATTRIBUTION SERVICE --",
                                               "Initialized: Yes",
                                               "App Key: attr-key",
                                               "App ID: attr-id"};
    EXPECT_EQ(rig.Rows(), expected);
    // Looks for the start of the key, which the panel masks. The log is created after the rig, so
    // it covers the showing and hiding, not the start of the SDK.
    for (const auto& m : log.messages)
        EXPECT_EQ(m.text.find("s3cr3t"), std::string::npos) << m.text;
}

// The cases differ in the state row: with no record it reads "none", but a record that leaves
// GameState out gives the number 0.
TEST(IntegrationChecker, MissingSettingsShowNoneAndEveryRowIsStillListed) {
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"",
         {"Studio Name: none", "Game Name: none", "State: none", "App ID: none", "Game Key: none",
          "Secret Key: none", "App Key: none", "App ID: none"}},
        {R"({"type": "Vorplex.Internal.GameInfos", "fields": {"StudioName": "S", "GameName": "G"}})",
         {"Studio Name: S", "Game Name: G", "State: 0", "App ID: none", "Game Key: none", "Secret Key: none",
          "App Key: none", "App ID: none"}},
    };
    for (const auto& [settings, values] : cases) {
        CheckerRig rig(settings);
        rig.panel->SetActive(true);
        std::vector<std::string> shown;
        // Drops the four headings and three "Initialized" rows, leaving eight values: 4 + 3 + 8 =
        // 15, the count checked below. No Step comes after SetActive, so the panel has to fill its
        // rows during that call.
        for (const auto& r : rig.Rows())
            if (r.rfind("--", 0) != 0 && r.rfind("Initialized", 0) != 0) shown.push_back(r);
        EXPECT_EQ(shown, values) << (settings.empty() ? "no record" : settings);
        EXPECT_EQ(rig.Rows().size(), 15u);
    }
}

// The mask is as long as the key. Of nine characters 9 - 4 = 5 are starred; of eight, four
// readable ones would be half the key, so all are starred.
TEST(IntegrationChecker, TheSecretKeyShowsItsLastFourCharactersOnlyWhenLongerThanEight) {
    const std::vector<std::pair<std::string, std::string>> cases = {{"abcdefghij", "******ghij"},
                                                                    {"abcdefghi", "*****fghi"},
                                                                    {"abcdefgh", "********"},
                                                                    {"abcd", "****"},
                                                                    {"abc", "***"},
                                                                    {"a", "*"},
                                                                    {"", ""}};
    for (const auto& [key, masked] : cases)
        EXPECT_EQ(Panel::MaskSecret(key), masked) << key;
    // A state without a name, such as 7, is shown as its digits.
    EXPECT_EQ(Panel::GameStateName(1), "SL");
    EXPECT_EQ(Panel::GameStateName(3), "Killed");
    EXPECT_EQ(Panel::GameStateName(7), "7");
}
