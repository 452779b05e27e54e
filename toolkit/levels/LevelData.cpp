/*
 * Links level data to the level it made, and copies authored data through the reflection registry.
 */
#include "toolkit/levels/LevelData.h"

#include "toolkit/levels/Level.h"

#include "platform/reflection/Reflection.h"

#include <typeinfo>

namespace VorplexTools::Levels {

void LevelData::SetLevel(Levels::Level* level) {
    m_level.Reset(level);
}

std::unique_ptr<LevelData> LevelData::CopyOfRegisteredKind() const {
    const Engine::TypeInfo* type = Engine::Registry::Get().TypeOf(*this);
    if (!type || !type->createAsset) return nullptr;
    std::unique_ptr<Engine::DataAsset> fresh = type->createAsset();
    if (!fresh) return nullptr;
    const Engine::DataAsset& made = *fresh;
    // The exact types must match; otherwise the result is null rather than a copy of some other
    // kind.
    if (typeid(made) != typeid(*this)) return nullptr;
    auto& source = const_cast<LevelData&>(*this); // only read
    for (const Engine::FieldInfo* field : type->AllFields()) {
        // Static fields belong to no single object, and a field without a copy function keeps the
        // fresh object's value.
        if (field->isStatic || !field->copy) continue;
        void* to = Engine::FieldAddress(*field, *fresh);
        const void* from = Engine::FieldAddress(*field, source);
        if (to && from) field->copy(to, from);
    }
    fresh->SetName(Name());
    // The type test above makes this downcast valid.
    return std::unique_ptr<LevelData>(static_cast<LevelData*>(fresh.release()));
}

void LevelData::Bind(Engine::TypeBuilder<LevelData>& b) {
    b.Field("m_id", &LevelData::m_id);
}

} // namespace VorplexTools::Levels
