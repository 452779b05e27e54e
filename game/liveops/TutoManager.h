#pragma once
// The first-play tutorial: a step counter, once-only flags and five guide objects that the gameplay
// switches on and off at fixed moments, and the goal line it writes at each of them. Only its
// completion is stored ("AlreadyLaunch"), so a player who quits in the middle starts again from step 0.
//
// The moments, each called by its Part only while the tutorial is open at the step named:
//   play starts (step 0)            SetMoveRiverPos          step 1
//   the player enters the river (1) DisableRiverArrow
//   the dirt gauge is full (1)      SetMoveSievePos          step 2
//   the player enters the sieve (2) EnterSieveGame           step 3
//   the sieving game starts (3)     SetSwerveTuto(true), DisableGameUI
//   the player presses the sieve (3) SetSwerveTuto(false)
//   the sieving game is left (3)    SetMoveTablePos
//   the player enters the table (3) DisableTableTuto
//   the melting game starts (3)     SetSwerveTuto(true)
//   the player grabs the crucible (3) SetSwerveTuto(false), EndTuto
#include "game/core/SingletonMB.h"

#include "platform/base/Object.h"
#include "platform/reflection/Binding.h"

#include <string>

namespace Engine {
class SceneObject;
} // namespace Engine
class GoalLine;

class TutoManager : public SingletonMB<TutoManager> {
public:
    static constexpr const char* c_alreadyLaunch = "AlreadyLaunch";

    // The guide objects (scene data).
    Engine::Weak<Engine::SceneObject> _riverArrow;
    Engine::Weak<Engine::SceneObject> _sieveArrow;
    Engine::Weak<Engine::SceneObject> _upFingerSieve;
    Engine::Weak<Engine::SceneObject> _technoArrow;
    Engine::Weak<Engine::SceneObject> _swerveTuto;
    // The goal line and what it says at each moment (scene data).
    Engine::Weak<GoalLine> _goalLine;
    std::string _goalRiver, _goalFill, _goalSieve, _goalLift, _goalWash, _goalTable, _goalMelt, _goalStir, _goalDone;

    bool _alreadyLaunch = false; // completed, now or on an earlier launch
    bool moveToRiver = false;
    bool moveToSieve = false;
    bool upFingerFeedback = false;
    bool moveToTechnotable = false;
    int tutoStep = 0;

    // Not completed and at `step`: the condition of every moment of the script.
    bool IsOpenAt(int step) const { return !_alreadyLaunch && tutoStep == step; }

    void SetMoveRiverPos();
    void DisableRiverArrow();
    void SetMoveSievePos();
    void EnterSieveGame();
    void DisableGameUI();
    void SetSwerveTuto(bool _value);
    // Shows the technology arrow once; the test cohort, which has no table to show, hides it again.
    void SetMoveTablePos();
    void DisableTableTuto();
    void EndTuto();
    // The stored flag, not the property.
    bool GetTutoValue();
    // Writes the goal line, when there is one.
    void SetGoal(const std::string& goal);

    static void Bind(Engine::TypeBuilder<TutoManager>& b);

protected:
    void Start() override;
};
