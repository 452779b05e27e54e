#include "platform/base/Log.h"
#include "platform/reflection/Reflection.h"
#include "platform/runtime/World.h"
#include "toolkit/core/singletons/SingletonAsset.h"
#include "toolkit/core/singletons/SingletonAutoInitialize.h"

namespace VorplexTools {

void SingletonAutoInitializeBase::OnBeforeSceneLoad(Engine::World& world) {
    for (const Engine::TypeInfo* type :
         Engine::Registry::Get().SubclassesOf(typeid(SingletonAutoInitializeBase))) {
        if (type->kind != Engine::TypeKind::Component || !type->createComponent) continue;
        Engine::SceneObject* host = world.CreateObject(type->fullName, nullptr, &world.PersistentScene());
        world.KeepAcrossLoads(host);
        host->AddComponent(type->createComponent(), type->type, type->executionOrder);
    }
}

void SingletonAssetBase::OnBeforeSceneLoad(Engine::World& world) {
    for (const Engine::TypeInfo* type : Engine::Registry::Get().SubclassesOf(typeid(SingletonAssetBase))) {
        const auto* attribute = type->GetAttribute<SingletonAssetAttribute>();
        if (!attribute || type->kind != Engine::TypeKind::DataAsset) continue;
        Engine::DataAsset* asset = world.Resources().LoadAsset(attribute->Filename);
        if (!asset) continue;
        // A file of another type under the name counts as missing.
        if (!type->castFromObject(asset)) {
            Engine::Debug::LogError("Resource \"" + attribute->Filename + "\" is not a " + type->name);
            continue;
        }
        if (auto* singleton = dynamic_cast<SingletonAssetBase*>(asset)) singleton->Initialize();
    }
}

} // namespace VorplexTools
