#pragma once
// Data assets of which one stored copy is loaded from the resource store before the first scene, by
// the file name the type's SingletonAssetAttribute gives.
#include "platform/base/Object.h"
#include "platform/base/SharedState.h"
#include "platform/resources/DataAsset.h"

#include <string>

namespace Engine {
class World;
}

namespace VorplexTools {

struct SingletonAssetAttribute {
    std::string Filename;
    explicit SingletonAssetAttribute(std::string filename) : Filename(std::move(filename)) {}
};

class SingletonAssetBase : public Engine::DataAsset {
public:
    virtual void Initialize() = 0;

    // For every concrete registered subclass with a SingletonAssetAttribute: load the asset stored
    // under its file name and, if found, Initialize it. A missing file leaves the type without one;
    // a file that does not read as the type is bad data: false, with every such error in `error`.
    static bool OnBeforeSceneLoad(Engine::World& world, std::string* error = nullptr);
};

template <typename T> class SingletonAsset : public SingletonAssetBase {
public:
    // The stored asset; never loads one.
    static T* Instance() { return Slot().Get(); }
    void Initialize() override { Slot().Reset(static_cast<T*>(this)); }

private:
    // In the current world's shared state; weak: the world's resource store owns the asset.
    struct InstanceSlot {
        Engine::Weak<T> instance;
    };
    static Engine::Weak<T>& Slot() { return Engine::SharedState::Current().Get<InstanceSlot>().instance; }
};

} // namespace VorplexTools
