#pragma once
// A component state machine: a machine component and its state components on the same scene object.
// The machine has at most one current state, forwards the frame, physics-step and after-frame ticks
// to it alone, and switching ends the leaving state before starting the entering one.
//
//   class Door : public StateMachineComponent<Door> {};
//   class DoorOpen : public State<Door> { void StartState() override; };
#include "platform/base/Object.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/SceneObject.h"

#include <algorithm>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace VorplexTools {

template <typename M> class State;

template <typename M> class StateMachineComponent : public Engine::Component {
public:
    // The live states, in the order they were added.
    std::vector<VorplexTools::State<M>*> States() const {
        std::vector<VorplexTools::State<M>*> out;
        for (const auto& s : states)
            if (auto* live = s.Get()) out.push_back(live);
        return out;
    }
    // The current state, or nullptr.
    VorplexTools::State<M>* State() const { return state.Get(); }

    void AddState(VorplexTools::State<M>* newState) {
        if (!newState) return;
        states.emplace_back(newState);
        newState->context = static_cast<M*>(this);
        newState->InitializeState(static_cast<M*>(this));
    }
    // A removed current state stays current.
    void RemoveState(VorplexTools::State<M>* oldState) {
        auto it = std::find_if(states.begin(), states.end(), [&](const auto& s) { return s.Is(oldState); });
        if (it != states.end()) states.erase(it);
    }

    // The first state whose exact type is `type` (a state of a derived type does not match).
    VorplexTools::State<M>* GetState(std::type_index type) const {
        for (const auto& s : states)
            if (auto* live = s.Get(); live && std::type_index(typeid(*live)) == type) return live;
        return nullptr;
    }
    template <typename S> S* GetState() const { return static_cast<S*>(GetState(typeid(S))); }

    void SwitchToState(std::type_index type) {
        if (auto* found = GetState(type)) SwitchToState(found);
    }
    template <typename S> void SwitchToState() { SwitchToState(typeid(S)); }
    // `next` may be nullptr: the machine is then left without a current state.
    void SwitchToState(VorplexTools::State<M>* next) {
        VorplexTools::State<M>* current = state.Get();
        if (current == next) return;
        if (current) {
            current->activate = false;
            current->EndState();
        }
        state.Reset(next);
        if (next) {
            next->activate = true;
            next->StartState();
        }
    }

protected:
    // Subclasses that override a hook call the base.
    void Awake() override {
        for (auto* s : Owner().template GetComponents<VorplexTools::State<M>>())
            AddState(s);
    }
    void Update() override {
        if (auto* s = state.Get()) s->UpdateState();
    }
    void FixedUpdate() override {
        if (auto* s = state.Get()) s->PhysicsUpdateState();
    }
    void LateUpdate() override {
        if (auto* s = state.Get()) s->PostUpdateState();
    }

    std::vector<Engine::Weak<VorplexTools::State<M>>> states;
    Engine::Weak<VorplexTools::State<M>> state;
};

template <typename M> class State : public Engine::Component {
public:
    M* Context() const { return context.Get(); }
    bool Activate() const { return activate; }

    // Asks the machine to make this the current state.
    void EnableState() {
        if (M* machine = context.Get()) machine->SwitchToState(this);
    }
    // Asks the machine to leave it without a current state.
    void DisableState() {
        if (M* machine = context.Get()) machine->SwitchToState(nullptr);
    }

    // The machine keeps `context` and `activate` right around these calls, so an override need not
    // call the base.
    virtual void InitializeState(M* stateMachine) { context.Reset(stateMachine); }
    virtual void StartState() { activate = true; }
    virtual void UpdateState() {}
    virtual void PhysicsUpdateState() {}
    virtual void PostUpdateState() {}
    virtual void EndState() { activate = false; }

protected:
    Engine::Weak<M> context;
    bool activate = false;

private:
    friend class StateMachineComponent<M>;
};

} // namespace VorplexTools
