/*
 * Loads JSON scene files from a temporary asset folder into a live world, through the loader that
 * belongs to that world. Good files are checked for transforms, fields, references and template
 * copies, and the shared Recorder log shows which components woke and whether their references
 * were already there. Bad files run through one table, which pins the wording of the error and
 * checks that the world is left as it was. A test writes its scene file first, then calls Load and
 * looks at the scene or the error text.
 */
#include "tests/platform/scene/SceneTestTypes.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/TempAssets.h"
#include "tests/support/TestWorld.h"

#include "platform/runtime/Scene.h"
#include "platform/runtime/World.h"
#include "platform/scene/SceneLoader.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <system_error>

using namespace Engine;
using namespace Engine::Testing;
using namespace SceneTests;

namespace {

class SceneFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterSceneTestTypes();
        // The log is reached through a static function and carries over from test to test; without
        // this, the exact comparisons below would also see earlier entries.
        Recorder::Log().clear();
        // Gold is a Payload and Other is not, which gives one asset that fits Widget's payload
        // field and one that must be refused. Crate carries only a Widget, so asking a copy of it
        // for a Recorder has to fail.
        assets.Write("resources/Gold.json", R"({"type": "Payload", "fields": {"value": 42}})");
        assets.Write("resources/Other.json", R"({"type": "OtherAsset"})");
        assets.Write("templates/Crate.json", R"({"name": "Crate", "components": [{"type": "Widget"}]})");
        world = std::make_unique<TestWorld>(assets.Root());
        loader = &SceneLoader::Of(world->world());
    }

    // Loads additively, so scenes from earlier calls stay in the world; that is why the table of
    // bad files compares scene counts instead of expecting zero. Pass error to receive the text of
    // a failed load.
    Scene* Load(const std::string& relative, std::string* error = nullptr) {
        return loader->LoadScene(relative, LoadSceneMode::Additive, error);
    }

    // Declared before world and so destroyed after it: the world does not outlive the assets it
    // was built on.
    TempAssets assets;
    std::unique_ptr<TestWorld> world;
    SceneLoader* loader = nullptr;
};

TEST_F(SceneFileTest, ReadsObjectsTransformsAndEveryKindOfField) {
    assets.Write("scenes/Field.json", R"(// comments are allowed
{"objects": [
  {"name": "Station", "id": "station", "tag": "Station", "layer": "Water",
   "transform": {"position": [1, 2, 3], "rotation": {"euler": [0, 90, 0]}, "scale": [2, 2, 2]},
   "components": [{"type": "Widget", "fields": {
     "count": 3, "speed": 1.5, "flag": true, "label": "river", "mood": "Angry",
     "offset": {"x": 1, "y": 2, "z": 3}, "tint": {"r": 1, "g": 0.5, "b": 0}, "turn": [0, 0, 0, 1],
     "range": {"min": 1, "max": 4},
     "tiers": [{"level": 2, "tags": ["a", "b"], "range": {"min": 0, "max": 1}}],
     "numbers": [1, 2, 3],
     "target": {"ref": "spot"}, "buddy": {"ref": "spot", "component": "Widget"},
     "spawn": {"template": "Crate"}, "payload": {"asset": "Gold"}}}],
   "children": [
     {"name": "Spot", "id": "spot", "active": false, "layer": 8, "transform": {"position": [0, 1, 0]},
      "components": [{"type": "Widget", "enabled": false, "fields": {"count": 9}}]}]},
  {"name": "Empty"}
]})");
    std::string error;
    Scene* scene = Load("scenes/Field.json", &error);
    ASSERT_NE(scene, nullptr) << error;
    // The file itself gives no scene name; it comes from the file name, Field.json without the
    // extension.
    EXPECT_EQ(scene->Name(), "Field");
    ASSERT_EQ(scene->RootCount(), 2u);

    SceneObject* station = scene->Find("Station");
    SceneObject* spot = scene->Find("Station/Spot");
    ASSERT_TRUE(station && spot);
    EXPECT_EQ(station->Tag(), "Station");
    // A layer may be written by name or by number: "Water" resolves to 4 here, while Spot's plain
    // 8 is taken as it stands.
    EXPECT_EQ(station->Layer(), 4);
    EXPECT_EQ(station->GetTransform().LocalPosition(), Vector3(1, 2, 3));
    // Compared with a tolerance, as turning 90 degrees into a rotation and back may round.
    EXPECT_NEAR(station->GetTransform().LocalEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(station->GetTransform().LocalScale(), Vector3(2, 2, 2));
    EXPECT_FALSE(spot->ActiveSelf());
    EXPECT_EQ(spot->Layer(), 8);
    EXPECT_EQ(spot->GetTransform().LocalPosition(), Vector3(0, 1, 0));

    auto* w = station->GetComponent<Widget>();
    auto* spotWidget = spot->GetComponent<Widget>();
    ASSERT_TRUE(w && spotWidget);
    EXPECT_FALSE(spotWidget->Enabled());
    EXPECT_EQ(spotWidget->count, 9);
    EXPECT_EQ(w->count, 3);
    EXPECT_FLOAT_EQ(w->speed, 1.5f);
    EXPECT_TRUE(w->flag);
    EXPECT_EQ(w->label, "river");
    EXPECT_EQ(w->mood, Mood::Angry);
    EXPECT_EQ(w->offset, Vector3(1, 2, 3));
    EXPECT_EQ(w->tint, Color(1, 0.5f, 0, 1)) << "a colour without alpha is opaque";
    EXPECT_FLOAT_EQ(w->range.max, 4);
    ASSERT_EQ(w->tiers.size(), 1u);
    EXPECT_EQ(w->tiers[0].level, 2);
    EXPECT_EQ(w->tiers[0].tags, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(w->numbers, (std::vector<int>{1, 2, 3}));
    // Spot is read after Station's components, so both references point forward in the file. A ref
    // alone gives the object; with a component name it gives that component on the object.
    EXPECT_EQ(w->target.Get(), spot);
    EXPECT_EQ(w->buddy.Get(), spotWidget);
    ASSERT_NE(w->spawn, nullptr);
    EXPECT_EQ(w->spawn->Name(), "Crate");
    ASSERT_NE(w->payload, nullptr);
    EXPECT_EQ(w->payload->value, 42);
}

TEST_F(SceneFileTest, CreationHooksRunOnceTheWholeFileExistsWithItsReferences) {
    // The watcher comes first in the file and refers forward to an object read after it.
    assets.Write("scenes/Order.json", R"({"objects": [
      {"name": "Watcher", "components": [{"type": "Recorder", "fields": {"watched": {"ref": "late"}}}]},
      {"name": "Late", "id": "late", "components": [{"type": "Widget"}]}]})");
    ASSERT_NE(Load("scenes/Order.json"), nullptr);
    // The single entry shows that Awake ran once, and its +ref ending that watched already pointed
    // at Late. An Awake run while objects were still being read would find the reference unset.
    EXPECT_EQ(Recorder::Log(), (std::vector<std::string>{"Watcher.Awake+ref"}));
}

TEST_F(SceneFileTest, ATemplateCopyStandsInForAnObjectAndWakesWithTheFile) {
    const auto file = assets.Write("scenes/Copies.json", R"({"objects": [
      {"name": "Watcher", "components": [{"type": "Recorder", "fields": {"watched": {"ref": "first"}}}]},
      {"name": "Yard", "children": [
        {"template": "Crate", "name": "Crate A", "id": "first", "transform": {"position": [1, 2, 3]}},
        {"template": "Crate", "active": false, "id": "second"}]},
      {"name": "Lost", "components": [{"type": "Recorder", "fields": {"watched": {"ref": "second", "component": "Recorder"}}}]}]})");
    CapturedLog log;
    Scene* scene = Load("scenes/Copies.json");
    ASSERT_NE(scene, nullptr);
    // Watcher finds the copy with the id "first". Lost asks the copy "second" for a Recorder,
    // which Crate does not have, so it wakes with the reference unset and its entry has no +ref.
    // The load still succeeds; the mismatch is logged as an error instead.
    EXPECT_EQ(Recorder::Log(), (std::vector<std::string>{"Watcher.Awake+ref", "Lost.Awake"}));
    EXPECT_TRUE(log.Has(LogType::Error, file.string() +
                                            ": Lost: Recorder.watched: the copy Yard/Crate has no "
                                            "Recorder component"));
    // Roots keep the order of the file: Watcher is 0, Yard 1 and Lost 2.
    SceneObject* yard = scene->GetRootObjects()[1];
    ASSERT_EQ(yard->Children().size(), 2u);
    SceneObject* first = yard->FindChild("Crate A");
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first->GetComponent<Widget>(), nullptr);
    EXPECT_TRUE(first->GetComponent<Widget>()->Awoken());
    EXPECT_EQ(first->GetTransform().LocalPosition(), Vector3(1, 2, 3));
    // This copy has no name of its own in the file, so it takes the template's, Crate; the error
    // above calls it Yard/Crate for the same reason.
    SceneObject* second = yard->FindChild("Crate");
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(second->ActiveSelf());
    EXPECT_FALSE(second->GetComponent<Widget>()->Awoken());
}

// The system's own words for a name too long for a file, as the loader passes them on.
std::string TooLong() {
    // The wording differs between platforms, so it is asked of the standard library rather than
    // spelled out in the table.
    return std::generic_category().message(ENAMETOOLONG);
}

// One malformed file and the error it must give. The loop drops the first character of objects to
// put a well-formed object in front, so the text has to begin with "[".
struct BadCase {
    std::string what;
    std::string objects;   // the file's "objects" array
    std::string message;   // what follows the file name in the error
    std::string also = {}; // further in the same error
};

std::string Repeat(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

// An object nested `depth` levels deep through its children.
std::string ChildChain(int depth) {
    // Built as flat text without recursion, so 100000 levels cost no stack here. ChildChain(1)
    // gives {"name": "n", "children": [{"name": "leaf"}]}, a bare object that the caller still has
    // to wrap in an array.
    return Repeat(R"({"name": "n", "children": [)", depth) + R"({"name": "leaf"})" + Repeat("]}", depth);
}

// An object with `count` keys besides its name.
std::string ManyKeys(int count) {
    // ManyKeys(2) gives [{"name": "Level", "k0": 0, "k1": 0}], with the array brackets already
    // around it.
    std::string keys;
    for (int i = 0; i < count; ++i)
        keys += ", \"k" + std::to_string(i) + "\": 0";
    return R"([{"name": "Level")" + keys + "}]";
}

TEST_F(SceneFileTest, MalformedFilesNameTheFileTheObjectAndTheFieldAndLeaveNothing) {
    // Paths count the well-formed object put in front, so a case's own first object is objects[1].
    // The numbers pass different limits: 1e309 overflows a double while parsing, 1e39 fits a
    // double but not a float, 4294967295 does not fit a signed 32-bit integer, and
    // 18446744073709551615 is the largest unsigned 64-bit value. The 300 nested arrays pass the
    // depth limit of 256, and the 20000 keys pass the limit of 10000.
    const BadCase cases[] = {
        {"unknown component type",
         R"([{"name": "Level", "children": [{"name": "Station", "components": [{"type": "Nope"}]}]}])",
         R"(Level/Station: components[0].type: unknown component type "Nope")"},
        {"unknown field",
         R"([{"name": "Level", "components": [{"type": "Widget", "fields": {"cuont": 1}}]}])",
         "Level: Widget.cuont: unknown field of Widget"},
        {"value of the wrong type",
         R"([{"name": "Level", "components": [{"type": "Widget", "fields": {"speed": "fast"}}]}])",
         R"(Level: Widget.speed: expected a number, found text ("fast"))"},
        {"wrong type inside a nested record",
         R"([{"name": "Level", "components": [{"type": "Widget", "fields": {"tiers": [{"range": {"min": true}}]}}]}])",
         "Level: Widget.tiers[0].range.min: expected a number, found a bool (true)"},
        {"enumeration member",
         R"([{"name": "Level", "components": [{"type": "Widget", "fields": {"mood": "Happy"}}]}])",
         R"(Level: Widget.mood: "Happy" is not a member of Mood (Calm, Angry))"},
        {"dangling reference",
         R"([{"name": "Level", "components": [{"type": "Widget", "fields": {"buddy": {"ref": "ghost"}}}]}])",
         R"(Level: Widget.buddy: dangling reference: no object has the id "ghost" in this file)"},
        {"reference to an object without the component",
         R"([{"name": "Level", "components": [{"type": "Widget", "fields": {"buddy": {"ref": "plain"}}}]},
             {"name": "Plain", "id": "plain"}])",
         "Level: Widget.buddy: Plain has no Widget component"},
        {"id used twice",
         R"([{"name": "Level", "children": [{"name": "First", "id": "x"}, {"name": "Second", "id": "x"}]}])",
         R"(Level/Second: id: the id "x" is already used by Level/First)"},
        {"missing data asset",
         R"([{"name": "Level", "components": [{"type": "Widget", "fields": {"payload": {"asset": "Missing"}}}]}])",
         R"(Level: Widget.payload: no data asset named "Missing")"},
        {"data asset of another type",
         R"([{"name": "Level", "components": [{"type": "Widget", "fields": {"payload": {"asset": "Other"}}}]}])",
         R"(Level: Widget.payload: the data asset "Other" is a OtherAsset, not a Payload)"},
        {"missing template",
         R"([{"name": "Level", "components": [{"type": "Widget", "fields": {"spawn": {"template": "Nope"}}}]}])",
         R"(Level: Widget.spawn: no object template named "Nope")"},
        {"missing template of a copy", R"([{"name": "Level", "children": [{"template": "Nope"}]}])",
         R"(Level/Nope: template: no object template named "Nope")"},
        {"components on a template copy",
         R"([{"name": "Level", "children": [{"template": "Crate", "components": []}]}])",
         "Level/Crate: components: unknown key of a template copy"},
        {"abstract component type", R"([{"name": "Level", "components": [{"type": "Abstract"}]}])",
         R"(Level: components[0].type: "Abstract" is abstract; place one of its kinds)"},
        {"unknown key of an object", R"([{"name": "Level", "colour": "red"}])",
         "Level: colour: unknown key of an object"},
        {"object without a name", R"([{"id": "a"}])", R"(objects[1]: name: an object needs a "name")"},
        {"syntax error", R"([{"name": "Level",}])", "line 2, column"},
        // Hostile files: each is an error naming the file, never a crash or a stall.
        {"number beyond double range",
         R"([{"name": "Level", "components": [{"type": "Widget", "fields": {"speed": 1e309}}]}])",
         "line 2, column", "number overflow parsing '1e309'"},
        {"children nested past the limit", "[" + ChildChain(100000) + "]", "objects[1]",
         "nested deeper than 256 levels"},
        {"a value nested past the limit",
         R"([{"name": "Level", "components": [{"type": "Widget", "fields": {"numbers": )" + Repeat("[", 300) +
             Repeat("]", 300) + "}}]}]",
         "objects[1].components[0].fields.numbers[0]", "nested deeper than 256 levels"},
        {"a template name longer than a file name may be",
         R"([{"name": "Level", "components": [{"type": "Widget", "fields": {"spawn": {"template": ")" +
             std::string(300, 't') + R"("}}}]}])",
         "Level: Widget.spawn: object template", TooLong()},
        {"an asset name longer than a file name may be",
         R"([{"name": "Level", "components": [{"type": "Widget", "fields": {"payload": {"asset": ")" +
             std::string(300, 'a') + R"("}}}]}])",
         "Level: Widget.payload: data asset", TooLong()},
        {"number beyond float range",
         R"([{"name": "Level", "components": [{"type": "Widget", "fields": {"speed": 1e39}}]}])",
         "Level: Widget.speed: number out of range: 1e+39"},
        {"vector member beyond float range",
         R"([{"name": "Level", "components": [{"type": "Widget", "fields": {"offset": [0, -1e39, 0]}}]}])",
         "Level: Widget.offset: number out of range: -1e+39"},
        {"enumeration number outside the members",
         R"([{"name": "Level", "components": [{"type": "Widget", "fields": {"mood": 4294967295}}]}])",
         "Level: Widget.mood: 4294967295 is not a member of Mood (Calm = 0, Angry = 1)"},
        {"enumeration number beyond every integer",
         R"([{"name": "Level", "components": [{"type": "Widget", "fields": {"mood": 18446744073709551615}}]}])",
         "Level: Widget.mood: 18446744073709551615 is not a member of Mood"},
        {"a key written twice", R"([{"name": "Level", "name": "Again"}])",
         R"(objects[1]: the key "name" is written twice in one object)"},
        {"more keys than an object may hold", ManyKeys(20000),
         "objects[1]: an object with more than 10000 members"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.what);
        Recorder::Log().clear();
        // A well-formed object first: it must not wake either.
        const auto file = assets.Write("scenes/Bad.json",
                                       std::string("{\"objects\": [\n") +
                                           R"({"name": "Watcher", "components": [{"type": "Recorder"}]}, )" +
                                           c.objects.substr(1) + "}");
        // Taken before the load and compared after it, so the check holds whatever the world
        // already contains.
        const std::size_t scenes = world->world().LoadedScenes().size();
        const std::size_t components = world->world().LiveComponentCount();
        std::string error;
        EXPECT_EQ(Load("scenes/Bad.json", &error), nullptr);
        // The message must follow the file name directly, but more text may come after it. The
        // output is cut to 2000 characters because the error for a very deep or large file could
        // be long.
        EXPECT_NE(error.find(file.string() + ": " + c.message), std::string::npos) << error.substr(0, 2000);
        EXPECT_NE(error.find(c.also), std::string::npos) << error.substr(0, 2000);
        EXPECT_EQ(world->world().LoadedScenes().size(), scenes);
        EXPECT_EQ(world->world().LiveComponentCount(), components);
        // Watcher is well formed and comes first, so an entry here would mean that it woke before
        // the rest of the file had been checked.
        EXPECT_TRUE(Recorder::Log().empty());
    }
}

TEST_F(SceneFileTest, EveryErrorOfAFileIsReportedInOnePass) {
    assets.Write("scenes/Two.json", R"({"objects": [
      {"name": "A", "components": [{"type": "Widget", "fields": {"count": "x"}}]},
      {"name": "B", "components": [{"type": "Widget", "fields": {"speed": []}}]}]})");
    std::string error;
    // Text for count and an array for speed are wrong in two separate objects. Finding both paths
    // and a line break shows that the first error does not end the check.
    ASSERT_EQ(Load("scenes/Two.json", &error), nullptr);
    EXPECT_NE(error.find("A: Widget.count:"), std::string::npos) << error;
    EXPECT_NE(error.find("\n"), std::string::npos) << error;
    EXPECT_NE(error.find("B: Widget.speed:"), std::string::npos) << error;
}

} // namespace
