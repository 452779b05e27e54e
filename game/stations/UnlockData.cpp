/*
 * Registers the price settings of an unlock spot under their scene-data names and declares 1 as
 * the lowest price; the other fields carry no limit.
 */
#include "game/stations/UnlockData.h"

#include "platform/reflection/Reflection.h"
#include "platform/resources/ObjectTemplate.h"
#include "platform/ui/Sprite.h"

void UnlockData::Bind(Engine::TypeBuilder<UnlockData>& b) {
    b.Field("_levelRequired", &UnlockData::_levelRequired)
        .Field("_currencyType", &UnlockData::_currencyType)
        .Field("_template", &UnlockData::_template)
        .Field("_unlockPrice", &UnlockData::_unlockPrice)
        .AtLeast(1)
        .Field("_currencySprite", &UnlockData::_currencySprite);
}
