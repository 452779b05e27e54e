/*
 * Exercises the singleton policies, the start-up scans and the tie between an instance and its
 * world. Register attaches the policies to small test types, and the fixture calls it before each
 * test; the tests then add components or ask for Instance and look at which object survives and in
 * which scene. Instance answers for the current world, so where several worlds exist a
 * CurrentScope picks the one that is asked. The static counter and log outlast a single test, so
 * the tests that check them clear them first.
 */
#include "tests/support/TestWorld.h"

#include "platform/reflection/Reflection.h"
#include "toolkit/core/singletons/Singleton.h"
#include "toolkit/core/singletons/SingletonAsset.h"
#include "toolkit/core/singletons/SingletonAutoInitialize.h"
#include "toolkit/core/singletons/ToolkitSingletonsTypes.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace Engine;
using namespace Engine::Testing;
using namespace VorplexTools;

namespace {

// One type per policy of interest.
struct Defaulted : Singleton<Defaulted> {
    // Static so that the count can still be read after the component that raised it has been
    // destroyed.
    inline static int s_uninstantiated = 0;
    void OnUninstantiate() override { ++s_uninstantiated; }
};
struct Lazy : Singleton<Lazy> {};                 // the defaults, never asked for before it is added
struct Replacing : Singleton<Replacing> {};       // Enable, Replace, Disable, SceneObject (menu manager)
struct NeverCreated : Singleton<NeverCreated> {}; // Disable, Ignore, Disable, SceneObject (level manager)

struct Clockwork : SingletonAutoInitialize<Clockwork> {};

// Overrides Awake and OnDestroy without calling any base.
struct Busy : Singleton<Busy> {
    inline static std::vector<std::string> s_log;
    void Awake() override {
        s_log.push_back(Owner().Name() + (Instance() == this ? " awake, registered" : " awake"));
    }
    void OnDestroy() override { s_log.push_back(Owner().Name() + " destroyed"); }
};
struct Settings : SingletonAsset<Settings> {
    // The asset files below hold values other than 0, so a loaded asset can be told from one with
    // its default.
    int volume = 0;
};
struct Unnamed : SingletonAsset<Unnamed> {};

// Runs again for each test on the one registry, so registering the same type repeatedly has to be
// harmless. Defaulted and Lazy get no attribute and therefore show the default policy.
void Register() {
    Registry& r = Registry::Get();
    RegisterToolkitSingletonsTypes(r);
    r.Component<Defaulted>("Defaulted", "Tests.Defaulted");
    r.Component<Lazy>("Lazy", "Tests.Lazy");
    r.Component<Replacing>("Replacing", "Tests.Replacing")
        .Attribute(SingletonAttribute(DontDestroyOnLoadMode::Enable, MultipleInstanceMode::Replace,
                                      AutoCreateMode::Disable, DestroyMode::SceneObject));
    r.Component<NeverCreated>("NeverCreated", "Tests.NeverCreated")
        .Attribute(SingletonAttribute(DontDestroyOnLoadMode::Disable, MultipleInstanceMode::Ignore,
                                      AutoCreateMode::Disable, DestroyMode::SceneObject));
    r.Component<Clockwork>("Clockwork", "Tests.Clockwork").Base<SingletonAutoInitializeBase>();
    r.Component<Busy>("Busy", "Tests.Busy")
        .Attribute(SingletonAttribute(DontDestroyOnLoadMode::Disable, MultipleInstanceMode::Ignore,
                                      AutoCreateMode::Disable, DestroyMode::Component));
    // The attribute's name is the file's name without its extension: the tests write
    // resources/TestSettings.json for it.
    r.Asset<Settings>("Settings")
        .Base<SingletonAssetBase>()
        .Attribute(SingletonAssetAttribute("TestSettings"))
        .Field("volume", &Settings::volume);
    r.Asset<Unnamed>("Unnamed").Base<SingletonAssetBase>();
}

class SingletonTest : public ::testing::Test {
protected:
    void SetUp() override { Register(); }
    // As a member it is built before SetUp runs, so the world is already there when the types are
    // registered.
    TestWorld w;
};

} // namespace

TEST_F(SingletonTest, DefaultPolicyCreatesOnDemandAPersistentObjectNamedAfterTheType) {
    Defaulted* d = Defaulted::Instance();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Owner().Name(), "Tests.Defaulted");
    EXPECT_EQ(d->Owner().GetScene(), &w->PersistentScene());
    EXPECT_EQ(Defaulted::Instance(), d);
}

TEST_F(SingletonTest, DefaultPolicyDestroysOnlyTheSecondComponent) {
    SceneObject* a = w.Create("a");
    SceneObject* b = w.Create("b");
    {
        // The inner block ends the batch before the checks, so they see the outcome for two
        // candidates that came in together.
        World::CreationBatch batch(w.world());
        a->AddComponent<Defaulted>();
        b->AddComponent<Defaulted>();
    }
    EXPECT_EQ(Defaulted::Instance(), a->GetComponent<Defaulted>()) << "the lookup found the first";
    EXPECT_EQ(b->GetComponent<Defaulted>(), nullptr);
    w.Step();
    EXPECT_TRUE(Weak<SceneObject>(b).Exists()) << "only the component goes";
    // GetComponent answers null at once, but the object's component list is checked only after the
    // step.
    EXPECT_TRUE(b->Components().empty());
}

TEST_F(SingletonTest, ReplacePolicyDestroysTheOldWholeObject) {
    SceneObject* old = w.Create("old");
    old->AddComponent<Replacing>();
    EXPECT_EQ(old->GetScene(), &w->PersistentScene()) << "kept across loads";
    Weak<SceneObject> oldHandle(old);
    SceneObject* fresh = w.Create("fresh");
    Replacing* newcomer = fresh->AddComponent<Replacing>();
    // No step is needed: the old object stops existing as soon as the newcomer is added. The
    // handle is to the object, so this also shows that more than the component went.
    EXPECT_FALSE(oldHandle.Exists());
    EXPECT_EQ(Replacing::Instance(), newcomer);
}

TEST_F(SingletonTest, AutoCreateDisabledAnswersNoneAndCreatesNothing) {
    const std::size_t before = w->LiveComponentCount();
    EXPECT_EQ(NeverCreated::Instance(), nullptr);
    // The count is compared as well as the answer, since a component created and left behind would
    // not show in a null result.
    EXPECT_EQ(w->LiveComponentCount(), before);
    SceneObject* host = w.Create("host");
    NeverCreated* made = NeverCreated::Instantiate(nullptr, host);
    ASSERT_NE(made, nullptr) << "Instantiate forces creation on the given host";
    EXPECT_EQ(&made->Owner(), host);
    EXPECT_EQ(host->GetScene(), &w.scene()) << "DontDestroyOnLoad Disable";
}

TEST_F(SingletonTest, UninstantiateRunsTheHookAndAfterQuitNothingIsCreated) {
    Defaulted::s_uninstantiated = 0;
    Defaulted* d = Defaulted::Instance();
    Weak<SceneObject> host(&d->Owner());
    // False spares the object that hosts the component, which the handle confirms after the step.
    Defaulted::Uninstantiate(false);
    w.Step();
    EXPECT_EQ(Defaulted::s_uninstantiated, 1);
    EXPECT_TRUE(host.Exists()) << "only the component was destroyed";
    w->Quit();
    const std::size_t before = w->LiveComponentCount();
    // The default policy would normally create an instance here; once the world has quit it
    // answers null, and the unchanged count shows that nothing was made.
    EXPECT_EQ(Defaulted::Instance(), nullptr);
    EXPECT_EQ(w->LiveComponentCount(), before);
}

TEST_F(SingletonTest, StartUpScansMakeAutoInitialisedObjectsAndLoadNamedAssets) {
    const auto root = w.dataDir() / "assets";
    std::filesystem::create_directories(root / "resources");
    // The stream is a temporary, so the file is complete and closed at the end of this statement,
    // before a scan opens it.
    std::ofstream(root / "resources" / "TestSettings.json")
        << R"({"type": "Settings", "fields": {"volume": 7}})";
    // Built after the fixture's world, this one is now current, so the Instance calls below answer
    // for it without a scope.
    World world(WorldSettings{w.dataDir() / "data", root});
    SingletonAutoInitializeBase::OnBeforeSceneLoad(world);
    SingletonAssetBase::OnBeforeSceneLoad(world);
    Clockwork* c = Clockwork::Instance();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Owner().Name(), "Tests.Clockwork");
    EXPECT_TRUE(c->Owner().KeepAcrossLoads());
    ASSERT_NE(Settings::Instance(), nullptr);
    EXPECT_EQ(Settings::Instance()->volume, 7);
    EXPECT_EQ(Unnamed::Instance(), nullptr) << "no attribute: no asset";
}

TEST_F(SingletonTest, AnAssetScanOfAWorldThatIsNotCurrentRegistersInThatWorld) {
    const auto root = w.dataDir() / "assets";
    std::filesystem::create_directories(root / "resources");
    std::ofstream(root / "resources" / "TestSettings.json")
        << R"({"type": "Settings", "fields": {"volume": 4}})";
    World world(WorldSettings{w.dataDir() / "data", root});
    {
        // The fixture's world is made current while the scan is handed the other one; a scan that
        // went by the current world would register the asset in the wrong place.
        World::CurrentScope current(w.world());
        SingletonAssetBase::OnBeforeSceneLoad(world);
        EXPECT_EQ(Settings::Instance(), nullptr) << "the current world loaded no asset";
    }
    // With the scope closed, the newly built world is current again and its asset can be seen.
    ASSERT_NE(Settings::Instance(), nullptr);
    EXPECT_EQ(Settings::Instance()->volume, 4);
}

TEST_F(SingletonTest, AMissingAssetFileLeavesNoInstanceAndABrokenOneIsBadData) {
    const auto root = w.dataDir() / "assets";
    const auto file = root / "resources" / "TestSettings.json";
    std::filesystem::create_directories(file.parent_path());
    // The same scan in three worlds: no file, a broken file, a good file.
    auto scan = [&](std::string& error) {
        // Each call builds and drops its own world, so no instance carries over from one scan to
        // the next. The volume is read while that world is alive, and -1 stands for no instance.
        World world(WorldSettings{w.dataDir() / "data", root});
        const bool ok = SingletonAssetBase::OnBeforeSceneLoad(world, &error);
        return std::make_pair(ok, Settings::Instance() ? Settings::Instance()->volume : -1);
    };
    std::string error;
    EXPECT_EQ(scan(error), std::make_pair(true, -1)) << "missing: no instance, and no error";
    EXPECT_EQ(error, "");
    // Text where the field is a whole number: the scan returns false, leaves no instance and names
    // the file, the field and the expected kind of value.
    std::ofstream(file) << R"({"type": "Settings", "fields": {"volume": "loud"}})";
    EXPECT_EQ(scan(error), std::make_pair(false, -1));
    EXPECT_NE(error.find(file.string() + ": volume: expected a whole number"), std::string::npos) << error;
    std::ofstream(file, std::ios::trunc) << R"({"type": "Settings", "fields": {"volume": 3}})";
    error.clear();
    EXPECT_EQ(scan(error), std::make_pair(true, 3)) << "the same scan finds the file once it is there";
}

// The runtime registers the instance before Awake: an override that never calls its base finds
// itself registered, a second instance refused by the policy never gets its Awake, and the
// registration goes with the instance, so a later one takes its place.
TEST_F(SingletonTest, RegistrationNeedsNoBaseCallInTheOverrides) {
    Busy::s_log.clear();
    Busy* first = w.Create("first")->AddComponent<Busy>();
    w.Create("second")->AddComponent<Busy>();
    EXPECT_EQ(Busy::Instance(), first);
    w.Step();
    w->Destroy(first);
    w.Step();
    // Busy does not create on demand, so null here really means that the registration is gone;
    // with creation enabled this call would make a new instance.
    EXPECT_EQ(Busy::Instance(), nullptr);
    Busy* third = w.Create("third")->AddComponent<Busy>();
    EXPECT_EQ(Busy::Instance(), third);
    // The second instance leaves only its destruction in the log, with no awake line before it.
    EXPECT_EQ(Busy::s_log, (std::vector<std::string>{"first awake, registered", "second destroyed",
                                                     "first destroyed", "third awake, registered"}));
}

// A component added to a world that is not the current one (a second world built between frames)
// registers in its own world: the current world neither gets an instance made for it nor has its
// own instance treat the newcomer as a second one.
TEST_F(SingletonTest, ACandidateRegistersInItsOwnWorldWhenAnotherIsCurrent) {
    TestWorld other;
    // Building the other world made it current, so the fixture's world has to be put back in
    // front.
    World::CurrentScope current(w.world());
    // Creates the instance in the current world first, so the newcomer in the other world has
    // something it could wrongly be measured against.
    Defaulted* here = Defaulted::Instance();
    ASSERT_NE(here, nullptr);
    ASSERT_EQ(&here->GetWorld(), &w.world());

    Defaulted* there = other.Create("there")->AddComponent<Defaulted>();
    ASSERT_NE(there, nullptr);
    EXPECT_FALSE(there->IsDestroyed()) << "refused as a second instance of the current world";
    EXPECT_EQ(Defaulted::Instance(), here);
    {
        World::CurrentScope scope(other.world());
        EXPECT_EQ(Defaulted::Instance(), there);
    }

    // With no instance yet in the current world, nothing is made there for the newcomer.
    TestWorld third;
    World::CurrentScope back(w.world());
    const std::size_t before = w->LiveComponentCount();
    // Lazy and not Defaulted, because the fixture's world already holds a Defaulted and this case
    // needs a type with no instance there.
    Lazy* made = third.Create("host")->AddComponent<Lazy>();
    EXPECT_EQ(w->LiveComponentCount(), before);
    // Asks the world directly: Lazy::Instance would create the missing instance under the default
    // policy and spoil the check.
    EXPECT_EQ(w->FindFirst<Lazy>(), nullptr);
    World::CurrentScope thirdScope(third.world());
    EXPECT_EQ(Lazy::Instance(), made);
}
