/*
 * Loads a scene from JSON whose buttons name the methods to call, taps them, and checks which
 * calls are made and which are reported as errors. The component and its methods are registered by
 * name first, so that the loader can create it and the buttons can find the methods. Mistakes come
 * to light at two moments: some when the scene starts, the rest at the click.
 */
#include "tests/platform/ui/UITestSupport.h"
#include "tests/support/TempAssets.h"

#include "platform/base/Log.h"
#include "platform/reflection/Reflection.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/UITypes.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Engine::Testing;

namespace {

struct Tally : Component {
    int total = 0;
    std::string last;
    void Add(int n, std::string why) {
        total += n;
        last = why;
    }
    // Leaves last as it is. A total that stays at 7 therefore tells the test that this was not
    // called.
    void Reset() { total = 0; }
};

// The defaults fill the parameters at the end: one default for two parameters belongs to why, so a
// call may give n alone.
void RegisterTally() {
    RegisterPlatformUITypes(Registry::Get());
    Registry::Get()
        .Component<Tally>("Tally")
        .Method("Add", &Tally::Add, {"n", "why"}, {"tapped"})
        .Method("Reset", &Tally::Reset);
}

// Plus makes two good calls, the first leaving why to its default. Broken holds three bad ones: a
// method that does not exist, a word where a number is needed, and an argument too many. It lies
// 300 above the middle of the canvas, clear of Plus, which reaches only 50 up.
constexpr const char* kScene = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}, {"type": "PointerRaycaster"}], "children": [
    {"name": "Plus", "id": "plus", "components": [
      {"type": "RectTransform", "fields": {"sizeDelta": [200, 100]}}, {"type": "Image"},
      {"type": "Button", "fields": {"onClick": [
        {"target": {"ref": "tally", "component": "Tally"}, "method": "Add", "arguments": [5]},
        {"target": {"ref": "tally", "component": "Tally"}, "method": "Add", "arguments": [2, "twice"]}]}}]},
    {"name": "Broken", "components": [
      {"type": "RectTransform", "fields": {"anchoredPosition": [0, 300]}}, {"type": "Image"},
      {"type": "Button", "fields": {"onClick": [
        {"target": {"ref": "tally", "component": "Tally"}, "method": "Multiply"},
        {"target": {"ref": "tally", "component": "Tally"}, "method": "Add", "arguments": ["five"]},
        {"target": {"ref": "tally", "component": "Tally"}, "method": "Reset", "arguments": [1]}]}}]}]},
  {"name": "Tally", "id": "tally", "components": [{"type": "Tally"}]}
]})";

} // namespace

TEST(PersistentCall, AButtonMakesTheCallsItsSceneWiresToIt) {
    RegisterTally();
    TempAssets assets;
    // The build list gives the scene's path, while LoadScene below asks for it by the bare name
    // Calls.
    assets.Write("scenes/build.json", R"({"scenes": ["scenes/Calls.json"]})");
    assets.Write("scenes/Calls.json", kScene);
    TestWorld w(assets.Root());
    w->GetScreen().SetSize(1000, 2000);
    w->AddSystem<UISystem>(w.world());
    std::vector<std::string> errors;
    const ListenerId listener =
        Debug::OnMessage().Add([&](const std::string& m, const std::string&, LogType t) {
            if (t == LogType::Error) errors.push_back(m);
        });
    std::string error;
    ASSERT_NE(SceneLoader::Of(w.world()).LoadScene("Calls", LoadSceneMode::Additive, &error), nullptr)
        << error;
    w.Step();
    // A call that cannot be made is reported at the start, naming the button and the entry.
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "Button Canvas/Broken: onClick[0]: Tally has no method \"Multiply\"",
                          "Button Canvas/Broken: onClick[2]: Reset takes 0 arguments, given 1"}));
    // onClick[1] is not in that list, since its method exists and one argument is an acceptable
    // number; the wrong type shows only when the call is made. Clearing lets the click's own
    // errors be counted from zero.
    errors.clear();

    Tally* tally = w->FindFirst<Tally>();
    w.Tap({500, 1000}); // the middle of the screen: Plus
    // 5 + 2 from the two entries. The text checked next is the second entry's, so they ran in the
    // order they are listed.
    EXPECT_EQ(tally->total, 7);
    EXPECT_EQ(tally->last, "twice");

    w.Tap({500, 1300});
    EXPECT_EQ(tally->total, 7);
    // One error per entry: a call that fails does not stop those after it. Reset was refused for
    // its extra argument and not run without it, or the total would be 0.
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[1].find("Button Canvas/Broken: onClick[1]: Add: argument 0"), std::string::npos)
        << errors[1];
    // The listener holds a reference to the local errors, so it is taken off before that vector
    // goes away.
    Debug::OnMessage().Remove(listener);
}
