/*
 * Declares a tier's fields for scene data; the minimum price of 1 matters because the stations
 * treat a price of 0 as already paid.
 */
#include "game/stations/TechnoLevelData.h"

#include "platform/reflection/Reflection.h"
#include "platform/resources/ObjectTemplate.h"
#include "platform/ui/Sprite.h"

void TechnoLevelData::Bind(Engine::TypeBuilder<TechnoLevelData>& b) {
    b.Field("_currencyType", &TechnoLevelData::_currencyType)
        .Field("_template", &TechnoLevelData::_template)
        .Field("_unlockPrice", &TechnoLevelData::_unlockPrice)
        .AtLeast(1)
        .Field("_currencySprite", &TechnoLevelData::_currencySprite);
}
