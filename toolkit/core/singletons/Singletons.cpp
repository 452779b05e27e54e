/*
 * Start-up creation of the two singleton kinds that no scene has to supply. Both passes walk the
 * reflection registry for subclasses of a marker base: one builds a persistent object per
 * component type, the other loads stored data assets and has them register themselves. Asset
 * failures are collected, so one bad file does not stop the rest.
 */
#include "platform/base/Log.h"
#include "platform/reflection/Reflection.h"
#include "platform/runtime/World.h"
#include "toolkit/core/singletons/SingletonAsset.h"
#include "toolkit/core/singletons/SingletonAutoInitialize.h"

namespace VorplexTools {

void SingletonAutoInitializeBase::OnBeforeSceneLoad(Engine::World& world) {
    for (const Engine::TypeInfo* type :
         Engine::Registry::Get().SubclassesOf(typeid(SingletonAutoInitializeBase))) {
        // Without a factory there is nothing to add, so the type is passed over before an empty
        // object is made for it.
        if (type->kind != Engine::TypeKind::Component || !type->createComponent) continue;
        Engine::SceneObject* host = world.CreateObject(type->fullName, nullptr, &world.PersistentScene());
        world.KeepAcrossLoads(host);
        host->AddComponent(type->createComponent(), type->type, type->executionOrder);
    }
}

bool SingletonAssetBase::OnBeforeSceneLoad(Engine::World& world, std::string* error) {
    // The assets register in the shared state of the world that loads them, current or not.
    Engine::World::CurrentScope scope(world);
    bool ok = true;
    auto fail = [&](const std::string& message) {
        if (error) *error += (error->empty() ? "" : "\n") + message;
        ok = false;
    };
    for (const Engine::TypeInfo* type : Engine::Registry::Get().SubclassesOf(typeid(SingletonAssetBase))) {
        const auto* attribute = type->GetAttribute<SingletonAssetAttribute>();
        if (!attribute || type->kind != Engine::TypeKind::DataAsset) continue;
        std::string loadError;
        Engine::DataAsset* asset = world.Resources().LoadAsset(attribute->Filename, &loadError);
        if (!asset) {
            // An empty message means the file is simply absent, which is allowed: the type goes
            // without an asset and the result stays true.
            if (!loadError.empty()) fail(loadError); // logged by the store
            continue;
        }
        // A file can load well and still hold another asset type, whose Initialize would then fill
        // the wrong slot.
        if (!type->castFromObject(asset)) {
            const std::string message = "Resource \"" + attribute->Filename + "\" (" +
                                        world.Resources().ResourcePath(attribute->Filename).string() +
                                        ") is not a " + type->name;
            Engine::Debug::LogError(message);
            fail(message);
            continue;
        }
        if (auto* singleton = dynamic_cast<SingletonAssetBase*>(asset)) singleton->Initialize();
    }
    return ok;
}

} // namespace VorplexTools
