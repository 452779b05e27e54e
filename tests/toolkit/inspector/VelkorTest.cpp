// The registry: which components get records and which members they list.
#include "tests/toolkit/inspector/InspectorFixture.h"

#include "toolkit/inspector/Velkor.h"

#include "platform/reflection/Reflection.h"
#include "platform/runtime/SceneObject.h"

#include <gtest/gtest.h>

using namespace InspectorTesting;
using VorplexTools::Velkor::Command;
using VorplexTools::Velkor::Velkor;

namespace {

// Keeps the record's order, so comparing the result checks the sequence as well as the names.
std::vector<std::string> FieldNames(const Velkor::Minion& m) {
    std::vector<std::string> out;
    for (const auto& f : m.fields)
        out.push_back(f.field);
    return out;
}

// The argument type picks the constructor: 5 sets the int step and 0.5f the float step, and two
// ints or two floats set the matching range. What a constructor does not set stays empty or zero,
// which the editors read as absent.
TEST(Command, EachConstructorSetsOneThing) {
    const Command text("Says hello.");
    EXPECT_EQ(text.description, "Says hello.");
    EXPECT_EQ(text.stepInt, 0);
    EXPECT_EQ(text.stepFloat, 0);
    EXPECT_EQ(Command(5).stepInt, 5);
    EXPECT_EQ(Command(5).description, "");
    EXPECT_EQ(Command(0, 10).rangeInt, (std::pair<int, int>(0, 10)));
    EXPECT_EQ(Command(0.5f).stepFloat, 0.5f);
    EXPECT_EQ(Command(0.5f).stepInt, 0);
    EXPECT_EQ(Command(-180.0f, 180.0f).rangeFloat, (std::pair<float, float>(-180, 180)));
    EXPECT_EQ(Command(-180.0f, 180.0f).rangeInt, (std::pair<int, int>(0, 0)));
}

class VelkorScan : public InspectorTest {};

// Shy is scanned between the two gadgets, so the second record must be `b` with no gap left for
// the skipped component.
TEST_F(VelkorScan, RecordsMarkedPublicMembersMethodsFirstInScanOrder) {
    Gadget* a = AddGadget("A");
    Shy* shy = w.Create("Shy")->AddComponent<Shy>();
    Gadget* b = AddGadget("B");
    Velkor::Scan({a, shy, b});

    ASSERT_EQ(Velkor::Minions().size(), 2u) << "a component with only a non-public marked field gets no record";
    EXPECT_TRUE(Velkor::Minions()[0].mono.Is(a));
    EXPECT_TRUE(Velkor::Minions()[1].mono.Is(b)) << "two components of one class give two records";
    const Velkor::Minion& m = Velkor::Minions()[0];
    ASSERT_EQ(m.methods.size(), 3u);
    EXPECT_EQ(m.methods[0].info->name, "Ping");
    EXPECT_EQ(m.methods[0].attribute.description, "Counts.");
    EXPECT_EQ(m.methods[2].info->name, "Greet");
    // "nothing" and "turn" are listed although no editor is made for them: the scan goes by marker
    // and visibility, not by type.
    EXPECT_EQ(FieldNames(m),
              (std::vector<std::string>{"free", "ranged", "stepped", "count", "rangedInt", "steppedInt",
                                        "label", "on", "mood", "flat", "place", "nothing", "turn"}));
    EXPECT_EQ(m.fields[1].attribute.rangeFloat, (std::pair<float, float>(0, 20)));
}

TEST_F(VelkorScan, ScanningTwiceGivesTheSameRecords) {
    Gadget* a = AddGadget("A");
    Velkor::Scan({a});
    // A scan replaces the records of the one before. If it added to them, there would be two
    // records here, or doubled members.
    Velkor::Scan({a});
    ASSERT_EQ(Velkor::Minions().size(), 1u);
    EXPECT_EQ(Velkor::Minions()[0].methods.size(), 3u);
    // Gadget binds 15 fields; the private one and the unmarked one drop out.
    EXPECT_EQ(Velkor::Minions()[0].fields.size(), 13u);
}

TEST_F(VelkorScan, AnOverrideKeepsTheMarkerOfTheMethodItOverridesAndCallsTheOverride) {
    Derived* d = w.Create("D")->AddComponent<Derived>();
    Velkor::Scan({d});
    ASSERT_EQ(Velkor::Minions().size(), 1u);
    ASSERT_EQ(Velkor::Minions()[0].methods.size(), 1u) << "one method, not the override and its base";
    const Velkor::MethodReference& act = Velkor::Minions()[0].methods[0];
    EXPECT_EQ(act.attribute.description, "Acts.");
    Engine::Json result;
    std::string error;
    ASSERT_TRUE(Engine::InvokeMethod(*act.info, static_cast<Derived*>(d), {}, result, error)) << error;
    // The override adds 10 and the base method 1, so exactly 10 means that the override ran once
    // and the base did not run.
    EXPECT_EQ(d->acts, 10);
}

TEST_F(VelkorScan, ARecordKeepsADestroyedComponentUntilTheNextScan) {
    Gadget* a = AddGadget("A");
    Velkor::Scan({a});
    Engine::Destroy(&a->Owner());
    // The step lets the destruction finish before the record is looked at.
    w.Step();
    ASSERT_EQ(Velkor::Minions().size(), 1u);
    // Records hold their component weakly, so code that walks them between scans has to check
    // Exists before using it.
    EXPECT_FALSE(Velkor::Minions()[0].mono.Exists());
    // Scanning an empty list is how the records are cleared.
    Velkor::Scan({});
    EXPECT_TRUE(Velkor::Minions().empty());
}

} // namespace
