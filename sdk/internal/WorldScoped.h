#pragma once
// A value that lives as long as one world: made on first use, kept while that world quits and
// destroys its objects (their last hooks still see it), and made afresh on the first use in the next
// world. The SDK's registries are static in use but must not outlive the world whose assets and
// objects they point at.
#include "platform/runtime/World.h"

#include <functional>
#include <memory>

namespace Vorplex::Internal {

template <typename T> class WorldScoped {
public:
    // The value for the current world; `make` builds it when there is none yet.
    T& Get(const std::function<std::unique_ptr<T>()>& make) {
        Engine::World* world = Engine::World::Current();
        const bool newWorld = stale_ && world && !world->IsQuitting();
        if (!value_ || newWorld) {
            // The old value goes first: it may hold handles into the world that has gone.
            value_.reset();
            stale_ = false;
            if (world) world->OnQuit().Add([this] { stale_ = true; });
            value_ = make();
        }
        return *value_;
    }
    bool Has() const { return value_ != nullptr && !stale_; }
    void Reset() {
        value_.reset();
        stale_ = false;
    }

private:
    std::unique_ptr<T> value_;
    bool stale_ = false;
};

} // namespace Vorplex::Internal
