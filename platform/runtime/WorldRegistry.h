#pragma once
// The world's shared state: one value per type, made on first use and destroyed with the world.
// Singleton instances, remote-bound settings and events that many components share live here
// rather than in statics, so that they end with their world and two worlds never see each other's.
//
//   struct CohortState { bool useCohorte = false; Engine::Event<> updateRemote; };
//   world.Shared().Get<CohortState>().updateRemote.Raise();
//
// A slot type is a plain struct owned by the module that uses it; the type is the key, so two
// modules never share a slot by accident.
#include "platform/runtime/WorldSystem.h"

#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Engine {

class WorldRegistry final : public WorldSystem {
public:
    WorldRegistry() = default;
    ~WorldRegistry() override {
        // Last made first: a slot made while another was being built may refer to it.
        while (!order_.empty()) {
            slots_.erase(order_.back());
            order_.pop_back();
        }
    }
    WorldRegistry(const WorldRegistry&) = delete;
    WorldRegistry& operator=(const WorldRegistry&) = delete;

    // The world's T, value-initialised the first time it is asked for.
    template <typename T> T& Get() {
        auto found = slots_.find(typeid(T));
        if (found != slots_.end()) return *static_cast<T*>(found->second.get());
        auto made = std::shared_ptr<void>(new T{}, [](void* p) { delete static_cast<T*>(p); });
        T& ref = *static_cast<T*>(made.get());
        slots_.emplace(typeid(T), std::move(made));
        order_.push_back(typeid(T));
        return ref;
    }
    // The world's T if one was made, else nullptr.
    template <typename T> T* Find() const {
        auto found = slots_.find(typeid(T));
        return found == slots_.end() ? nullptr : static_cast<T*>(found->second.get());
    }
    std::size_t Size() const { return slots_.size(); }

private:
    std::unordered_map<std::type_index, std::shared_ptr<void>> slots_;
    std::vector<std::type_index> order_;
};

} // namespace Engine
