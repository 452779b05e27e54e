/*
 * Creates singletons before a scene loads, finding them through the type registry instead of a
 * hand-kept list. One pass gives each attachable component type its own host object; the other
 * loads the resource named by each asset type and initialises it.
 */
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/World.h"
#include "toolkit/core/SingletonAsset.h"
#include "toolkit/core/SingletonAutoInitialize.h"

namespace VorplexTools {

void SingletonAutoInitializeBase::OnBeforeSceneLoad(Engine::World& world) {
    for (const Engine::TypeInfo* type :
         Engine::Registry::Get().SubclassesOf(typeid(SingletonAutoInitializeBase))) {
        // Without addTo there is nothing to attach, so the type is skipped before an empty host is
        // created for it.
        if (type->kind != Engine::TypeKind::Component || !type->addTo) continue;
        Engine::SceneObject* host = world.CreateObject(type->fullName, nullptr, &world.PersistentScene());
        world.KeepAcrossLoads(host);
        type->addTo(*host);
    }
}

void SingletonAssetBase::OnBeforeSceneLoad(Engine::World& world) {
    for (const Engine::TypeInfo* type : Engine::Registry::Get().SubclassesOf(typeid(SingletonAssetBase))) {
        const auto* attribute = type->GetAttribute<SingletonAssetAttribute>();
        if (!attribute || type->kind != Engine::TypeKind::DataAsset) continue;
        Engine::DataAsset* asset = world.Resources().LoadAsset(attribute->Filename);
        // A missing resource is passed over silently, whereas one of the wrong type is logged
        // below.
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
