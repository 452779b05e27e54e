#pragma once
// The game's own analytics events: one design event with custom fields per moment of play (a
// location, a technology tier or a mini-game starts or ends, a station is entered or left), the
// play-time timers that go into them, and the cohort taken from the remote setting "A/B_Test".
#include "game/core/MiniGameRunReporter.h"
#include "game/core/SingletonMB.h"

#include "platform/analytics/AnalyticsEvent.h"
#include "platform/base/Event.h"
#include "platform/reflection/Binding.h"

#include <cstdint>
#include <string>

// The remote settings "A/B_Test" (true: the test cohort) and "Test Remote", and the event fired
// after remote values change: one set per world.
struct CustomEventRemote {
    bool _useCohorte = false;
    std::int32_t _testRemote = 0;
    Engine::Event<> updateRemote;
};

class CustomEventManager : public SingletonMB<CustomEventManager>, public MiniGameRunReporter {
public:
    static void Bind(Engine::TypeBuilder<CustomEventManager>& b);
    float levelNumberTimer = 0; // play time since the last level-finish event; never stored
    float interactionTimer = 0; // runs only while playerInteract is set
    bool playerInteract = false;
    float techtimer = 0;  // play time in the current technology tier; stored on quit
    float levelTimer = 0; // play time in the current location; stored on quit
    bool digMiniActivate = false;
    std::string _playerCohorte;

    // The world's remote settings; without a world, those of the current one.
    static CustomEventRemote& Remote(Engine::World& world) { return world.Shared().Get<CustomEventRemote>(); }
    static CustomEventRemote& Remote() { return Engine::SharedState::Current().Get<CustomEventRemote>(); }

    static bool cohorte() { return Remote()._useCohorte; }
    static std::int32_t test() { return Remote()._testRemote; }

    static constexpr const char* kCohorteField = "a/b_test_cohorte";

    void SetCustomLevelStart();
    void SetCustomLevelFinished(const std::string& name);
    void SetTechTierStart();
    void SetTechTierPurchased();
    void SetLocationStart();
    void SetLocationFinished();
    void SetStartDigMiniGame();
    void SetFinishedDigMiniGame() override;
    void SetStartSieveMiniGame();
    void SetFinishedSieveMiniGame() override;
    void SetStartMeltMiniGame();
    void SetFinishedMeltMiniGame() override;
    void SetZoneInteractStarted(const std::string& name);

    // Update callback of the remote-settings registry.
    static void OnRemoteConfigsUpdatedExample();

protected:
    void Awake() override;
    // Cohort label, first level-start event, and the wait for the first remote fetch.
    void Start() override;
    // The timers grow only while the game state is GAME.
    void Update() override;
    void OnApplicationQuit() override;

private:
    // Fields start with the cohort label.
    Engine::AnalyticsFields Fields() const;
    void Send(const std::string& eventId, const Engine::AnalyticsFields& fields);
    void FinishMiniGame(const char* name, int count);
};
