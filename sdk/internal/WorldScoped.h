#pragma once
// A value that lives as long as one world: made on first use in the current world's shared state,
// kept while that world quits and destroys its objects (their last hooks still see it), and gone
// with the world. The SDK's registries are static in use but must not outlive the world whose
// assets and objects they point at, nor be seen by another world.
#include "platform/base/SharedState.h"

#include <functional>
#include <memory>

namespace Vorplex::Internal {

template <typename T> class WorldScoped {
public:
    // The value for the current world; `make` builds it when there is none yet.
    T& Get(const std::function<std::unique_ptr<T>()>& make) {
        std::unique_ptr<T>& value = Engine::SharedState::Current().Get<Slot>().value;
        if (!value) value = make();
        return *value;
    }
    bool Has() const {
        const Slot* slot = Engine::SharedState::Current().Find<Slot>();
        return slot && slot->value;
    }

private:
    struct Slot {
        std::unique_ptr<T> value;
    };
};

} // namespace Vorplex::Internal
