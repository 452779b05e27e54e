/*
 * Describes the test components to the reflection registry and sets up the world the inspector
 * tests share. Constructing the fixture registers the toolkit's types, the Mood enum and the four
 * components, after which tests add gadgets and ask for the window. The order of the bindings
 * matters, because tests compare field names in sequence and pick methods by index.
 */
#include <gtest/gtest.h>

#include "tests/toolkit/inspector/InspectorFixture.h"

#include "toolkit/inspector/ToolkitInspectorTypes.h"
#include "toolkit/inspector/Velkor.h"

#include "platform/reflection/Reflection.h"
#include "platform/runtime/SceneObject.h"

using VorplexTools::Velkor::Command;

namespace InspectorTesting {

// Attribute and Meta apply to the member named just before them, so a new member needs its own
// pair. "secret" is marked but private and "unmarked" has no marker; neither may appear in a scan.
// Say and Greet name their parameters because the editors show those names.
void Gadget::Bind(Engine::TypeBuilder<Gadget>& b) {
    b.Field("free", &Gadget::free)
        .Attribute(Command(""))
        .Field("ranged", &Gadget::ranged)
        .Attribute(Command(0.0f, 20.0f))
        .Field("stepped", &Gadget::stepped)
        .Attribute(Command(0.5f))
        .Field("count", &Gadget::count)
        .Attribute(Command(""))
        .Field("rangedInt", &Gadget::rangedInt)
        .Attribute(Command(0, 10))
        .Field("steppedInt", &Gadget::steppedInt)
        .Attribute(Command(5))
        .Field("label", &Gadget::label)
        .Attribute(Command(""))
        .Field("on", &Gadget::on)
        .Attribute(Command(""))
        .Field("mood", &Gadget::mood)
        .Attribute(Command(""))
        .Field("flat", &Gadget::flat)
        .Attribute(Command(""))
        .Field("place", &Gadget::place)
        .Attribute(Command(""))
        .Field("nothing", &Gadget::nothing)
        .Attribute(Command(""))
        .Field("turn", &Gadget::turn)
        .Attribute(Command(""))
        .Field("secret", &Gadget::secret)
        .Meta("private")
        .Attribute(Command(""))
        .Field("unmarked", &Gadget::unmarked)
        .Method("Ping", &Gadget::Ping)
        .Attribute(Command("Counts."))
        .Method("Say", &Gadget::Say, {"words", "times", "volume", "loud", "mood", "where"})
        .Attribute(Command(""))
        .Method("Greet", &Gadget::Greet, {"name", "times"}, {Engine::Json(3)})
        .Attribute(Command("Says hello."));
}

// Its one field is marked but private, which lets a test check that such a component gets no
// record.
void Shy::Bind(Engine::TypeBuilder<Shy>& b) {
    b.Field("secret", &Shy::secret).Meta("private").Attribute(Command(""));
}

void Base::Bind(Engine::TypeBuilder<Base>& b) {
    b.Field("acts", &Base::acts).Method("Act", &Base::Act).Attribute(Command("Acts."));
}

// The override is bound without a marker on purpose: the scan has to find the one on Base::Act.
void Derived::Bind(Engine::TypeBuilder<Derived>& b) {
    b.Base<Base>().Method("Act", &Derived::Act);
}

// Runs for each test that uses the fixture, so anything added here must tolerate being registered
// again in the same run.
void RegisterTypes() {
    Engine::Registry& r = Engine::Registry::Get();
    VorplexTools::RegisterToolkitInspectorTypes(r);
    r.Enum<Mood>("Mood", "InspectorTesting.Mood")
        .Value("Calm", Mood::Calm)
        .Value("Angry", Mood::Angry)
        .Value("Sleepy", Mood::Sleepy);
    Gadget::Bind(r.Component<Gadget>("Gadget", "InspectorTesting.Gadget"));
    Shy::Bind(r.Component<Shy>("Shy", "InspectorTesting.Shy"));
    Base::Bind(r.Component<Base>("Base", "InspectorTesting.Base"));
    Derived::Bind(r.Component<Derived>("Derived", "InspectorTesting.Derived"));
}

InspectorTest::InspectorTest() {
    RegisterTypes();
}

InspectorTest::~InspectorTest() = default;

// The world owns the gadget through its scene object; callers must not delete the pointer.
Gadget* InspectorTest::AddGadget(const std::string& name) {
    return w.Create(name)->AddComponent<Gadget>();
}

// Creates the window on first use and steps once so that its first frame is over. Later calls
// return the same window without a step, so only the first one advances the world.
VorplexTools::Velkor::VelkorGUI& InspectorTest::Window() {
    if (!window_) {
        window_ = w.Create("Velkor")->AddComponent<VorplexTools::Velkor::VelkorGUI>();
        w.Step();
    }
    return *window_;
}

} // namespace InspectorTesting
