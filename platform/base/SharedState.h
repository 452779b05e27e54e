#pragma once
// State that a set of components shares: one value per type, made on first use and destroyed with
// the set, last made first. The world owns one (its WorldRegistry) and makes it current while it is
// current, so code below the runtime (the shared random generator, reflected shared fields) reaches
// the current world's values without knowing the world.
//
//   struct CohortState { bool useCohorte = false; Engine::Event<> updateRemote; };
//   SharedState::Current().Get<CohortState>().updateRemote.Raise();
//
// A slot type is a plain struct owned by the module that uses it; the type is the key, so two
// modules never share a slot by accident.
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Engine {

class SharedState {
public:
    SharedState() = default;
    virtual ~SharedState();
    SharedState(const SharedState&) = delete;
    SharedState& operator=(const SharedState&) = delete;

    // The T of this set, value-initialised the first time it is asked for.
    template <typename T> T& Get() {
        auto found = slots_.find(typeid(T));
        if (found != slots_.end()) return *static_cast<T*>(found->second.get());
        auto made = std::shared_ptr<void>(new T{}, [](void* p) { delete static_cast<T*>(p); });
        T& ref = *static_cast<T*>(made.get());
        slots_.emplace(typeid(T), std::move(made));
        order_.push_back(typeid(T));
        return ref;
    }
    // This set's T if one was made, else nullptr.
    template <typename T> T* Find() const {
        auto found = slots_.find(typeid(T));
        return found == slots_.end() ? nullptr : static_cast<T*>(found->second.get());
    }
    std::size_t Size() const { return slots_.size(); }

    // The current world's set; with no world current, one the process keeps for code that runs
    // outside any world (a tool, a test of a plain value).
    static SharedState& Current();
    // Makes `state` current (nullptr: the process's own); the runtime calls it with the world.
    static void SetCurrent(SharedState* state);

private:
    std::unordered_map<std::type_index, std::shared_ptr<void>> slots_;
    std::vector<std::type_index> order_;
};

} // namespace Engine
