/*
 * Drives InputExample with simulated fingers and checks the text rows and the tap marker it shows.
 * The fixture builds the canvas, the touch handler and the display in its constructor; a test then
 * puts touches into the world, runs frames and reads the result back through RowOf or the marker.
 * The image on the left half spans the full height, so a finger's x alone decides its Over UI
 * value.
 */
#include "tests/support/TestWorld.h"

#include "examples/ExampleTypes.h"
#include "examples/input/InputExample.h"
#include "toolkit/input/TouchInputHandler.h"

#include "platform/reflection/Reflection.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerRaycaster.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Engine::Testing;
using namespace VorplexTools::TouchInput;

namespace {

// The diagnostic display over a screen whose left half is a UI image.
class InputExampleTest : public ::testing::Test {
protected:
    InputExampleTest() {
        VorplexTools::RegisterExampleTypes(Registry::Get());
        w->AddSystem<UISystem>(w.world());
        SceneObject* canvas = w.Create("Canvas");
        RectTransform::Of(*canvas);
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<PointerRaycaster>();
        SceneObject* left = w.Create("Left", canvas);
        RectTransform::Of(*left).SetAnchors({0, 0}, {0.5f, 1});
        RectTransform::Of(*left).SetSizeDelta({0, 0});
        left->AddComponent<Image>();
        panel = w.Create("Fingers", canvas);
        // The panel stretches over the whole canvas but is given no Image, so the finger at x 400
        // still counts as not over UI.
        RectTransform::Of(*panel).SetAnchors({0, 0}, {1, 1});
        marker = w.Create("Marker", canvas);
        marker->SetActive(false);

        TouchManagerSettings s;
        s.MaxSimultaneousTouch = 2;
        w.Create("TouchInput")->AddComponent<TouchInputHandler>()->Settings = s;
        TouchInputHandler::INSTANCE()->SetActive(true);
        // The batch holds creation hooks back until it leaves scope at the end of the constructor,
        // so those of InputExample find panel and tapMarker already set. Without it they would run
        // inside AddComponent, before the two assignments.
        World::CreationBatch batch(w.world());
        example = w.Create("InputExample")->AddComponent<InputExample>();
        example->panel.Reset(panel);
        example->tapMarker.Reset(marker);
    }

    TestWorld w;
    SceneObject* panel = nullptr;
    SceneObject* marker = nullptr;
    InputExample* example = nullptr;
};

} // namespace

TEST_F(InputExampleTest, AFingerDownHasARowThatFollowsItUntilItLifts) {
    w.TouchDown({100, 500}, 0);
    w.TouchDown({400, 500}, 1);
    w.Step();
    ASSERT_NE(example->RowOf(0), nullptr);
    ASSERT_NE(example->RowOf(1), nullptr);
    EXPECT_EQ(example->RowOf(0)->text, "Finger 0 | Over UI : True | Distance : 0.00 | Hold : 0.00");
    EXPECT_EQ(example->RowOf(1)->text, "Finger 1 | Over UI : False | Distance : 0.00 | Hold : 0.00");
    EXPECT_EQ(example->RowOf(0)->Owner().Parent(), panel);

    // The finger moves by (30, 40), a distance of 50, and the 30 frames make up the half second of
    // hold.
    w.TouchMove({130, 540}, 0);
    w.Step(30);
    EXPECT_EQ(example->RowOf(0)->text, "Finger 0 | Over UI : True | Distance : 50.00 | Hold : 0.50");
    EXPECT_LT(RectTransform::Of(example->RowOf(1)->Owner()).AnchoredPosition().y,
              RectTransform::Of(example->RowOf(0)->Owner()).AnchoredPosition().y)
        << "rows stack from the top";

    w.TouchUp(0);
    w.Step();
    EXPECT_EQ(example->RowOf(0), nullptr);
    EXPECT_NE(example->RowOf(1), nullptr);
    EXPECT_EQ(RectTransform::Of(example->RowOf(1)->Owner()).AnchoredPosition().y, 0) << "the rest move up";
}

TEST_F(InputExampleTest, ATapShowsTheMarkerWhereItLandsForATenthOfASecond) {
    w.Tap({300, 700});
    EXPECT_TRUE(marker->ActiveSelf());
    EXPECT_EQ(marker->GetTransform().Position(), Vector3(300, 700, 0));
    // Just past the tenth of a second for which the marker stays up.
    w.Advance(0.12);
    EXPECT_FALSE(marker->ActiveSelf());
}
