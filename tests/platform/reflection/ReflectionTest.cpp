/*
 * Registers small types with the reflection registry and then works on them by name: JSON is read
 * into fields and written back, methods are invoked, types are looked up and declared limits are
 * checked. The tests share one registry for the whole process, and several call the same
 * registration function again, so repeating a registration has to be harmless. A registered type's
 * description drives the rest, including the loading of data assets from JSON files. Failures are
 * checked by their text, which must lead to the exact field.
 */
#include "tests/support/TestWorld.h"

#include "platform/reflection/Reflection.h"
#include "platform/resources/ResourceStore.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace Engine;
using namespace Engine::Testing;

namespace {

// The gap between 0 and 5 shows up code that confuses a member's value with its position in the
// list.
enum class Mood { Calm = 0, Busy = 5 };

struct Range {
    float min = 0, max = 0;
};

// Holds one field for each kind of value the reader must handle: numbers, text, an enumeration,
// vectors, a nested record, lists and a static.
struct Gadget : Component {
    int _count = 0;
    float speed = 1;
    bool on = false;
    std::string label;
    Mood mood = Mood::Calm;
    Vector3 offset{};
    Quaternion turn{1, 0, 0, 0};
    Color tint{1, 1, 1, 1};
    Range range;
    std::vector<Range> ranges;
    std::vector<int> counts;
    // One value shared by all gadgets, so a test that changes it has to put it back.
    inline static float s_gain = 1;

    // The sum is stored as well as returned, so a test can tell that the call reached this very
    // object.
    int Add(int a, int b) { return _count = a + b; }
    std::string Describe() const { return label + "!"; }
};

struct SpecialGadget : Gadget {
    int extra = 0;
};

// A component split into parts whose fields keep flat names.
struct PartedGadget : Component {
    Range part;
    int own = 0;
};

struct Palette : DataAsset {
    std::vector<Color> colors;
    std::string title;
};

void RegisterTestTypes() {
    Registry& r = Registry::Get();
    r.Enum<Mood>("Mood").Value("Calm", Mood::Calm).Value("Busy", Mood::Busy);
    r.Record<Range>("Range").Field("min", &Range::min).Field("max", &Range::max);
    // Meta belongs to the field declared just before it, here _count. The one default given to Add
    // fills its last parameter, b, and leaves a required.
    r.Component<Gadget>("Gadget", "Tests.Gadget")
        .Field("_count", &Gadget::_count)
        .Meta("inspector", "slider")
        .Field("speed", &Gadget::speed)
        .Field("on", &Gadget::on)
        .Field("label", &Gadget::label)
        .Field("mood", &Gadget::mood)
        .Field("offset", &Gadget::offset)
        .Field("turn", &Gadget::turn)
        .Field("tint", &Gadget::tint)
        .Field("range", &Gadget::range)
        .Field("ranges", &Gadget::ranges)
        .Field("counts", &Gadget::counts)
        .StaticField("s_gain", &Gadget::s_gain)
        .Method("Add", &Gadget::Add, {"a", "b"}, {Json(10)})
        .Method("Describe", &Gadget::Describe);
    // Base links the type to Gadget, which lets a SpecialGadget be read with the inherited fields
    // and be found as a subclass.
    r.Component<SpecialGadget>("SpecialGadget").Base<Gadget>().Field("extra", &SpecialGadget::extra);
    // Two member pointers lead through part to a number inside it, so JSON sees low and high side
    // by side with own and no nested object.
    r.Component<PartedGadget>("PartedGadget")
        .Field("own", &PartedGadget::own)
        .Field("low", &PartedGadget::part, &Range::min)
        .Field("high", &PartedGadget::part, &Range::max);
    r.Asset<Palette>("Palette").Field("colors", &Palette::colors).Field("title", &Palette::title);
}

} // namespace

TEST(Reflection, ReadsEveryKindOfFieldThroughTheRegistry) {
    RegisterTestTypes();
    TestWorld w;
    auto* g = w.Create("g")->AddComponent<SpecialGadget>();
    const TypeInfo* type = Registry::Get().TypeOf(*g);
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->name, "SpecialGadget");
    // Some values use the alternative spellings: the rotation as Euler angles, the colour as an
    // object without alpha, and a second range without min.
    const Json fields = Json::parse(R"({
        "_count": 3, "speed": 2.5, "on": true, "label": "hi", "mood": "Busy",
        "offset": [1, 2, 3], "turn": {"euler": [0, 90, 0]}, "tint": {"r": 0.5, "g": 0, "b": 0},
        "range": {"min": 1, "max": 4}, "ranges": [{"min": 0, "max": 1}, {"max": 9}],
        "counts": [4, 5], "s_gain": 0.25, "extra": 7 })");
    ReadContext ctx;
    ASSERT_TRUE(ReadFields(*type, *g, fields, ctx)) << ctx.FirstError();
    EXPECT_EQ(g->_count, 3);
    EXPECT_EQ(g->speed, 2.5f);
    EXPECT_TRUE(g->on);
    EXPECT_EQ(g->label, "hi");
    EXPECT_EQ(g->mood, Mood::Busy);
    EXPECT_EQ(g->offset, Vector3(1, 2, 3));
    // A turn of 90 degrees about y carries the z axis onto the x axis. Checking the rotated vector
    // avoids depending on the signs of the quaternion's parts.
    EXPECT_NEAR((g->turn * Vector3(0, 0, 1)).x, 1.0f, 1e-5f);
    // Alpha was not given and comes out as 1.
    EXPECT_EQ(g->tint, Color(0.5f, 0, 0, 1));
    EXPECT_EQ(g->range.max, 4.0f);
    ASSERT_EQ(g->ranges.size(), 2u);
    EXPECT_EQ(g->ranges[1].max, 9.0f);
    EXPECT_EQ(g->counts, (std::vector<int>{4, 5}));
    // The static was set through an instance's JSON, like an ordinary field.
    EXPECT_EQ(Gadget::s_gain, 0.25f);
    EXPECT_EQ(g->extra, 7);
    EXPECT_EQ(type->FindField("_count")->Meta("inspector"), "slider");
    EXPECT_EQ(WriteFields(*type, *g)["mood"], "Busy");
    // Restores the shared default for the tests that follow.
    Gadget::s_gain = 1;
}

TEST(Reflection, AFieldOfAPartIsReadAndWrittenUnderItsOwnName) {
    RegisterTestTypes();
    TestWorld w;
    auto* g = w.Create("g")->AddComponent<PartedGadget>();
    const TypeInfo* type = Registry::Get().TypeOf(*g);
    ASSERT_NE(type, nullptr);
    ReadContext ctx;
    ASSERT_TRUE(ReadFields(*type, *g, Json::parse(R"({"own": 2, "low": 1.5, "high": 8})"), ctx)) << ctx.FirstError();
    EXPECT_EQ(g->own, 2);
    EXPECT_EQ(g->part.min, 1.5f);
    EXPECT_EQ(g->part.max, 8.0f);
    const Json written = WriteFields(*type, *g);
    EXPECT_EQ(written["low"], 1.5);
    EXPECT_EQ(written["high"], 8.0);
    auto* copy = w.Create("copy")->AddComponent<PartedGadget>();
    const FieldInfo* high = type->FindField("high");
    ASSERT_TRUE(high && high->copy);
    // The destination comes first and the source second. Each address is worked out for its own
    // object, as the field lies inside part.
    high->copy(FieldAddress(*high, *copy), FieldAddress(*high, *g));
    EXPECT_EQ(copy->part.max, 8.0f);
    // Only high was copied, so its neighbour in the same Range keeps its initial 0.
    EXPECT_EQ(copy->part.min, 0.0f);
}

TEST(Reflection, BadValuesNameTheFieldAndWhatIsWrong) {
    RegisterTestTypes();
    TestWorld w;
    auto* g = w.Create("g")->AddComponent<Gadget>();
    const TypeInfo& type = *Registry::Get().Find<Gadget>();
    struct Case {
        const char* json;
        const char* expected;
    };
    // Each case holds a single mistake. The message gives the path down to the value, as in
    // ranges[1].mid, where the index counts from 0.
    const Case cases[] = {
        {R"({"speed": "fast"})", "speed: expected a number, found text"},
        {R"({"_count": 1.5})", "_count: expected a whole number"},
        {R"({"mood": "Sleepy"})", "mood: \"Sleepy\" is not a member of Mood (Calm, Busy)"},
        {R"({"offset": [1, 2]})", "offset: expected 3 numbers for a Vector3, found 2"},
        {R"({"ranges": [{"min": 0}, {"mid": 1}]})", "ranges[1].mid: unknown field of Range"},
        {R"({"nope": 1})", "nope: unknown field of Gadget"},
        {R"({"on": 1})", "on: expected true or false"},
    };
    for (const Case& c : cases) {
        // A new context per case keeps FirstError from returning the message of an earlier one.
        ReadContext ctx;
        ctx.file = "level.json";
        ctx.objectPath = "Root/g";
        EXPECT_FALSE(ReadFields(type, *g, Json::parse(c.json), ctx)) << c.json;
        EXPECT_NE(ctx.FirstError().find(std::string("level.json: Root/g: ") + c.expected), std::string::npos)
            << ctx.FirstError();
    }
}

TEST(Reflection, MethodsAreInvokedWithConvertedArgumentsAndDefaults) {
    RegisterTestTypes();
    TestWorld w;
    auto* g = w.Create("g")->AddComponent<Gadget>();
    const TypeInfo& type = *Registry::Get().Find<Gadget>();
    const MethodInfo* add = type.FindMethod("Add");
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->parameters[1].name, "b");
    Json result;
    std::string error;
    // Only a is passed, so b takes its default: 2 + 10 = 12.
    ASSERT_TRUE(InvokeMethod(*add, g, {Json(2)}, result, error)) << error;
    EXPECT_EQ(result, 12);
    EXPECT_EQ(g->_count, 12);
    EXPECT_FALSE(InvokeMethod(*add, g, {}, result, error)) << "a is required";
    // The text cannot be converted to an int. The message counts arguments from 0, so the first is
    // argument 0.
    EXPECT_FALSE(InvokeMethod(*add, g, {Json("x"), Json(1)}, result, error));
    EXPECT_NE(error.find("argument 0"), std::string::npos);
    g->label = "ok";
    ASSERT_TRUE(InvokeMethod(*type.FindMethod("Describe"), g, {}, result, error));
    EXPECT_EQ(result, "ok!");
}

TEST(Reflection, SubclassesAndNamesAreEnumerable) {
    RegisterTestTypes();
    Registry& r = Registry::Get();
    // The list leaves out Gadget itself and holds only the type derived from it.
    auto subs = r.SubclassesOf(typeid(Gadget));
    ASSERT_EQ(subs.size(), 1u);
    EXPECT_EQ(subs[0]->name, "SpecialGadget");
    EXPECT_EQ(r.FindByName("Tests.Gadget"), r.Find<Gadget>());
    EXPECT_EQ(r.Find<Gadget>()->EnumValue("Busy"), std::nullopt) << "not an enumeration";
    // Looks up by the enumerator's value 5, not by its position, which is 1.
    EXPECT_EQ(r.Find<Mood>()->EnumName(5), "Busy");
    const auto all = r.Find<SpecialGadget>()->AllFields();
    EXPECT_EQ(all.front()->name, "_count") << "base fields come first";
    EXPECT_EQ(all.back()->name, "extra");
}

namespace {
namespace First {
// Shares its short name with the other Widget but is a distinct C++ type, which is what makes the
// name ambiguous.
struct Widget : Component {};
} // namespace First
namespace Second {
struct Widget : Component {};
} // namespace Second
} // namespace

TEST(Reflection, AShortNameTwoTypesShareFindsNeitherButFullNamesDo) {
    Registry& r = Registry::Get();
    r.Component<First::Widget>("Widget", "Tests.First.Widget");
    r.Component<Second::Widget>("Widget", "Tests.Second.Widget");
    EXPECT_TRUE(r.IsAmbiguous("Widget"));
    // Neither type wins by being registered first or last; the lookup gives null until the full
    // name is used.
    EXPECT_EQ(r.FindByName("Widget"), nullptr);
    EXPECT_EQ(r.FindByName("Tests.Second.Widget"), r.Find<Second::Widget>());
}

TEST(ResourceStore, LoadsDataAssetsByNameAndReportsBadFiles) {
    RegisterTestTypes();
    TestWorld w;
    const auto root = w.dataDir() / "assets";
    std::filesystem::create_directories(root / "resources");
    auto write = [&](const std::string& name, const std::string& text) {
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before the store reads it.
        std::ofstream(root / "resources" / (name + ".json")) << text;
    };
    write("Warm", R"({ // comments are allowed
        "type": "Palette", "fields": {"title": "warm", "colors": [[1, 0, 0, 1], {"r": 1, "g": 0.5, "b": 0}]}})");
    write("Broken", R"({"type": "Palette", "fields": {"title": 3}})");
    // The object is cut off in the middle, so this fails in the JSON parser, while Broken parses
    // and fails on a field's type.
    write("Garbled", R"({"type": "Palette", )");
    ResourceStore store(root);
    auto* warm = store.Load<Palette>("Warm");
    ASSERT_NE(warm, nullptr);
    EXPECT_EQ(warm->title, "warm");
    EXPECT_EQ(warm->colors.at(1), Color(1, 0.5f, 0, 1));
    // The same pointer comes back, so whoever loads an asset by name shares one object with the
    // others.
    EXPECT_EQ(store.Load<Palette>("Warm"), warm) << "loaded once";
    EXPECT_EQ(store.LoadAsset("Missing"), nullptr);
    // A name that climbs out of the resource folder gives null, just like a missing one.
    EXPECT_EQ(store.LoadAsset("../etc/passwd"), nullptr);
    std::string error;
    EXPECT_EQ(store.LoadAsset("Broken", &error), nullptr);
    EXPECT_NE(error.find("Broken.json: title: expected text"), std::string::npos) << error;
    EXPECT_EQ(store.LoadAsset("Garbled", &error), nullptr);
    EXPECT_NE(error.find("Garbled.json: line 1"), std::string::npos) << error;
}

namespace {

struct Tier {
    int price = 1;
};

// A component whose fields declare the values they take.
struct Checked : Component {
    int price = 1;
    float period = 1;
    int count = 1;
    std::string key = "k";
    Tier tier;
    std::vector<Tier> tiers;
};

// Each limit applies to the field declared just before it. The one on Tier's price is declared
// once and takes effect wherever a Tier is held, alone or in a list.
void RegisterCheckedTypes() {
    Registry& r = Registry::Get();
    r.Record<Tier>("CheckedTier").Field("price", &Tier::price).AtLeast(1);
    r.Component<Checked>("Checked")
        .Field("price", &Checked::price)
        .AtLeast(1)
        .Field("period", &Checked::period)
        .Above(0)
        .Field("count", &Checked::count)
        .AtLeast(0)
        .AtMost(1000)
        .Field("key", &Checked::key)
        .Required()
        .Field("tier", &Checked::tier)
        .Field("tiers", &Checked::tiers);
}

} // namespace

TEST(Reflection, DeclaredChecksNameEveryBrokenValueIntoRecordsAndLists) {
    RegisterCheckedTypes();
    TestWorld w;
    auto* c = w.Create("c")->AddComponent<Checked>();
    const TypeInfo* type = Registry::Get().TypeOf(*c);
    ASSERT_NE(type, nullptr);
    // Runs the checks afresh at each call, so it reports the component's values as they are at
    // that moment.
    auto problems = [&] {
        std::vector<std::string> out;
        for (const FieldProblem& p : CheckFields(*type, *c))
            out.push_back(FieldPathText(p.path) + ": " + p.message);
        return out;
    };
    c->tiers = {Tier{3}, Tier{5}};
    EXPECT_EQ(problems(), std::vector<std::string>{}) << "every value in bounds";
    c->price = 0;
    c->period = 0;
    // The largest int has to appear in the message digit for digit; passing through a float would
    // turn it into 2147483648.
    c->count = 2147483647;
    c->key.clear();
    c->tier.price = -100;
    c->tiers[1].price = 0;
    // One pass reports all the broken values, in the order the fields were registered, and goes
    // down into records and list elements. tiers[0], still 5 or less and within bounds at 3, is
    // not mentioned.
    EXPECT_EQ(problems(), (std::vector<std::string>{
                              "price: must be 1 or more, not 0",
                              "period: must be above 0, not 0",
                              "count: must be at most 1000, not 2147483647",
                              "key: is empty",
                              "tier.price: must be 1 or more, not -100",
                              "tiers[1].price: must be 1 or more, not 0",
                          }));
    // With period back in bounds, its entry drops out and count moves up to index 1, right after
    // price.
    c->period = 0.5f;
    c->count = -1;
    EXPECT_EQ(problems()[1], "count: must be 0 or more, not -1");
}
