/*
 * Checks the shared managers of the game: state changes, the singleton rules, random ranges,
 * particle effects, pooled sounds and button clicks. Tests build a small world, call the manager
 * directly and step time past a clip's or an effect's duration to see what remains. The Fx and
 * Sounds fixtures fill in the manager's lists by hand. Creation hooks run as soon as a component
 * is added to an active object, unless a batch or an inactive object holds them back, and the
 * singleton tests depend on this.
 */
#include "tests/support/TestWorld.h"

#include "game/core/ClickSounds.h"
#include "game/core/FXManager.h"
#include "game/core/GameCoreTypes.h"
#include "game/core/MinMax.h"
#include "game/core/SoundManager.h"
#include "game/core/StateManager.h"
#include "toolkit/audio/AudioManager.h"
#include "toolkit/audio/AudioObject.h"

#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/reflection/Reflection.h"
#include "platform/ui/Button.h"

#include <gtest/gtest.h>

#include <set>

using namespace Engine;
using namespace Engine::Testing;

TEST(StateManager, EveryChangeNotifiesInOrderEvenToTheSameState) {
    TestWorld w;
    auto* s = w.Create("state")->AddComponent<StateManager>();
    std::vector<std::string> heard;
    s->OnGameStateChanged.Add([&](GameState g) { heard.push_back(std::string("a:") + ToString(g)); });
    s->OnGameStateChanged.Add([&](GameState g) { heard.push_back(std::string("b:") + ToString(g)); });
    s->ChangeState(GameState::MENU);
    EXPECT_EQ(heard, (std::vector<std::string>{"a:MENU", "b:MENU"}));
    EXPECT_EQ(s->m_previousState, GameState::MENU);
    // From here the current state is GAME and the previous one MENU. A rollback is itself a change
    // and swaps the two, so the first goes to MENU and the second returns to GAME, with both
    // listeners told each time.
    s->ChangeState(GameState::GAME);
    heard.clear();
    s->RollbackState();
    s->RollbackState();
    EXPECT_EQ(heard, (std::vector<std::string>{"a:MENU", "b:MENU", "a:GAME", "b:GAME"}));
    EXPECT_EQ(s->CurrentState, GameState::GAME);
}

TEST(SingletonMB, FirstInstanceWinsAndLookupSearchesButNeverCreates) {
    TestWorld w;
    EXPECT_EQ(StateManager::Instance(), nullptr);
    SceneObject* first = w.Create("first");
    SceneObject* second = w.Create("second");
    StateManager* a = nullptr;
    {
        // Inside the batch neither StateManager has had its creation hook, so Instance() has to
        // find the first by searching. The hooks run when the scope closes, and that is when the
        // second one finds itself a duplicate.
        World::CreationBatch batch(w.world());
        a = first->AddComponent<StateManager>();
        second->AddComponent<StateManager>();
        EXPECT_EQ(StateManager::Instance(), a) << "found by search before any creation hook ran";
    }
    EXPECT_TRUE(second->IsDestroyed()) << "the duplicate takes its whole object with it";
    EXPECT_EQ(StateManager::Instance(), a);
    w->Destroy(first);
    w.Step();
    EXPECT_EQ(StateManager::Instance(), nullptr);
}

TEST(SingletonMB, PersistingInstanceLeavesItsParentAndSurvivesLoads) {
    TestWorld w;
    SceneObject* parent = w.Create("Managers");
    SceneObject* obj = w.Create("Sound", parent);
    // The object is inactive while the component is added, so the creation hook waits and sees
    // m_persistAcrossScene already set. The activation below then runs it.
    obj->SetActive(false);
    auto* s = obj->AddComponent<SoundManager>();
    s->m_persistAcrossScene = true;
    // The object leaves Managers for the top level, so that the unloading of its old parent cannot
    // take it along.
    obj->SetActive(true);
    EXPECT_EQ(obj->Parent(), nullptr);
    EXPECT_TRUE(obj->KeepAcrossLoads());
}

TEST(MinMax, DrawFormsMatchTheirRanges) {
    // A fixed seed makes the 500 draws the same on every run.
    Random::InitState(11);
    std::set<int> ints;
    std::set<float> floats;
    for (int i = 0; i < 500; ++i) {
        // An empty range gives its one value, although the upper end of an integer range is
        // otherwise left out: (0, 2) draws 0 and 1 but not 2. The float range may reach both ends.
        EXPECT_EQ(MinMaxInt(3, 3).value(), 3);
        EXPECT_EQ(MinMaxFloat(1.5f, 1.5f).value(), 1.5f);
        ints.insert(MinMaxInt(0, 2).value());
        const float f = MinMaxFloat(0, 1).value();
        EXPECT_GE(f, 0.0f);
        EXPECT_LE(f, 1.0f);
        floats.insert(f);
    }
    EXPECT_EQ(ints, (std::set<int>{0, 1}));
    EXPECT_GT(floats.size(), 400u) << "a fresh draw on every read";
}

namespace {
struct Fx : TestWorld {
    FXManager* fx;
    // Here the particle system sits on a child, whereas puff has it on the root. The two shapes
    // show that a spawn returns the system wherever it is found.
    CodeTemplate burst{"Burst", [](SceneObject& root) {
                           SceneObject* child = root.GetWorld().CreateObject("Sparks", &root);
                           child->AddComponent<ParticleSystem>()->duration = 0.5f;
                       }};
    CodeTemplate puff{"Puff",
                      [](SceneObject& root) { root.AddComponent<ParticleSystem>()->duration = 0.5f; }};
    Fx() {
        RegisterGameCoreTypes(Registry::Get());
        fx = Create("FX")->AddComponent<FXManager>();
        fx->m_particlesList.push_back({ParticleId::BUILD, &puff});
        fx->m_GoList.push_back({ParticleGoId::GOLDPICK, &burst});
    }
};
} // namespace

TEST(FXManager, SpawnsByIdAndSelfDestructRemovesOnlyTheCarrier) {
    Fx w;
    // DIRTEFFECT is not in the particle list, so there is nothing to spawn and the result is null.
    EXPECT_EQ(w.fx->CreateParticle(ParticleId::DIRTEFFECT, Vector3(0), true), nullptr);
    ParticleSystem* ps = w.fx->CreateParticleGo(ParticleGoId::GOLDPICK, Vector3(1, 0, 0), true);
    ASSERT_NE(ps, nullptr);
    EXPECT_EQ(ps->Owner().Name(), "Sparks") << "the system on the child";
    SceneObject* effect = ps->Owner().Parent();
    // A spawn given only a position goes under the manager's own object. The overload with a
    // rotation, used in the next test, leaves the effect without a parent.
    EXPECT_EQ(effect->Parent(), &w.fx->Owner());
    EXPECT_TRUE(ps->IsPlaying());
    // The child is gone once its 0.5 s are over, so it is watched through a weak reference. The
    // effect's root stays behind, empty of its system.
    Weak<SceneObject> carrier(&ps->Owner());
    w.Advance(0.6);
    EXPECT_FALSE(carrier.Exists());
    EXPECT_TRUE(Weak<SceneObject>(effect).Exists());
}

TEST(FXManager, AttachedSpawnTakesLocalPlacement) {
    Fx w;
    SceneObject* parent = w.Create("Player");
    parent->GetTransform().SetPosition({5, 0, 0});
    parent->GetTransform().SetLocalScale({2, 2, 2});
    // The position is local to the parent: (0, 1, 0) is doubled by the parent's scale and moved by
    // its position, which gives (5, 2, 0) in the world. The local scale stays 1, so the effect
    // grows with its parent.
    ParticleSystem* ps =
        w.fx->CreateParticle(ParticleId::BUILD, parent->GetTransform(), Vector3(0, 1, 0), false);
    ASSERT_NE(ps, nullptr);
    EXPECT_EQ(ps->Owner().Parent(), parent);
    EXPECT_EQ(ps->GetTransform().LocalPosition(), Vector3(0, 1, 0));
    EXPECT_EQ(ps->GetTransform().LocalScale(), Vector3(1));
    EXPECT_EQ(ps->GetTransform().Position(), Vector3(5, 2, 0));
    ParticleSystem* root = w.fx->CreateParticle(ParticleId::BUILD, Vector3(1), IdentityRotation(), false);
    EXPECT_EQ(root->Owner().Parent(), nullptr);
    w.Advance(1);
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_FALSE(ps->IsDestroyed()) << "no self-destruct asked";
}

namespace {
struct Sounds : TestWorld {
    SoundManager* sm;
    AudioClip clip;
    std::vector<std::string> warnings;
    ListenerId listener;
    Sounds() {
        RegisterGameCoreTypes(Registry::Get());
        clip.length = 1.0f;
        sm = Create("Sound")->AddComponent<SoundManager>();
        // The clip lasts one second, plays at a base volume of 0.8 and gets a pool of two sources.
        sm->m_soundList.push_back({SoundId{41}, &clip, 0.8f, 2, false});
        // The message hook is global and the callback writes into this fixture, so the destructor
        // must remove it before the members go.
        listener = Debug::OnMessage().Add([this](const std::string& m, const std::string&, LogType t) {
            if (t == LogType::Warning) warnings.push_back(m);
        });
        Step(); // pools are built on the first frame
    }
    ~Sounds() { Debug::OnMessage().Remove(listener); }
    // The pool of a sound is one object that carries all its AudioSource components, filed under
    // the sound's id.
    std::vector<AudioSource*> Sources() {
        return sm->m_audioSources[SoundId{41}]->GetComponents<AudioSource>();
    }
    int Playing() {
        int n = 0;
        for (auto* s : Sources())
            n += s->IsPlaying();
        return n;
    }
};
} // namespace

TEST(SoundManager, PoolsLimitConcurrentPlaysAndScaleVolume) {
    Sounds w;
    ASSERT_EQ(w.Sources().size(), 2u);
    EXPECT_EQ(w.sm->m_audioSources[SoundId{41}]->Name(), "41") << "no member name: the number";
    w.sm->PlaySound(SoundId{41}, 0.5f);
    // The base volume of 0.8 times the requested 0.5.
    EXPECT_FLOAT_EQ(w.Sources()[0]->volume, 0.4f);
    w.sm->PlaySound(SoundId{41});
    w.sm->PlaySound(SoundId{41});
    EXPECT_EQ(w.Playing(), 2) << "the third play is dropped";
    w.Advance(1.1);
    EXPECT_EQ(w.Playing(), 0) << "sources finish on their own";
}

TEST(SoundManager, SwitchOffSilencesPlayButNotStopAndUnknownIdsWarn) {
    Sounds w;
    w.sm->PlaySound(SoundId{41});
    // Switching off does not cut what is already playing: the first play goes on and the two new
    // requests are ignored, which leaves the count at 1.
    w.sm->SetSoundActive(false);
    w.sm->PlaySound(SoundId{41});
    w.sm->PlaySound(SoundId{41}, 1.0f);
    EXPECT_EQ(w.Playing(), 1);
    w.sm->StopSound(SoundId{41});
    EXPECT_EQ(w.Playing(), 0);
    w.sm->SetSoundActive(true);
    w.sm->PlaySound(SoundId{49});
    // The whole list is compared, so the ignored plays above must not have warned either.
    EXPECT_EQ(w.warnings, (std::vector<std::string>{"SoundAsset 49 not registered"}));
}

// The switch reaches the audio toolkit's channels too: off mutes every object of its pools, on
// unmutes them.
TEST(SoundManager, TheSwitchMutesTheAudioToolkitsChannels) {
    Sounds w;
    auto* toolkit = w.Create("AudioManager")->AddComponent<VorplexTools::AudioManager::AudioManager>();
    auto* object = w.Create("Pooled")->AddComponent<VorplexTools::AudioManager::AudioObject>();
    w.Step();
    toolkit->AddAudioObject(object);
    // The test adds no AudioSource itself; the pooled object has one by now.
    auto* source = object->Owner().GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    w.sm->SetSoundActive(false);
    EXPECT_TRUE(source->mute);
    w.sm->SetSoundActive(true);
    EXPECT_FALSE(source->mute);
}

// Each button clicks once, the ones made after the first frame (a location's, a reloaded
// template's) too.
TEST(ClickSounds, EveryButtonClicksOnceThoseMadeLaterToo) {
    TestWorld w;
    RegisterGameCoreTypes(Registry::Get());
    AudioClip clip;
    clip.length = 1.0f;
    auto* sm = w.Create("Sound")->AddComponent<SoundManager>();
    // The pool of three leaves room for one play more than the two presses need, so a button
    // hooked up twice would show in the count instead of being dropped.
    sm->m_soundList.push_back({SoundId::CLICK, &clip, 1.0f, 3, false});
    w.Create("Clicks")->AddComponent<ClickSounds>();
    auto* early = w.Create("Early")->AddComponent<Button>();
    // Two frames rather than one, so that a button that was already found is met again by a later
    // frame.
    w.Step();
    w.Step();
    auto* late = w.Create("Late")->AddComponent<Button>();
    w.Step();
    w.Step();
    auto playing = [&] {
        int n = 0;
        for (auto* s : sm->m_audioSources[SoundId::CLICK]->GetComponents<AudioSource>())
            n += s->IsPlaying();
        return n;
    };
    late->Press();
    EXPECT_EQ(playing(), 1) << "a button made after the start clicks";
    early->Press();
    EXPECT_EQ(playing(), 2) << "once a press, however many frames have passed";
}
