#pragma once
// Destroying through a handle that is cleared in the same statement: `obj = ObjectX::SafeDestroy(obj)`.
#include "platform/base/Object.h"
#include "platform/runtime/World.h"

namespace VorplexTools {

class ObjectX {
public:
    // Destroys the object at the end of the frame (always deferred, whatever `forceImmediate`) and
    // returns nullptr.
    template <typename T> static T* SafeDestroy(T* obj, bool forceImmediate = false) {
        (void)forceImmediate;
        if (Engine::Exists(obj))
            if (Engine::World* world = Engine::World::Current()) world->Destroy(obj);
        return nullptr;
    }
};

} // namespace VorplexTools
