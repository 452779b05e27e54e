/*
 * Enters the station types in the reflection registry and lets each type's own Bind describe its
 * fields. UnlockData and TechnoLevelData go in as records, the others as components.
 */
#include "game/stations/GameStationsTypes.h"

#include "game/player/GamePlayerTypes.h"
#include "game/stations/AutoDigGame.h"
#include "game/stations/AutomatizationMiniGame.h"
#include "game/stations/ConvertZone.h"
#include "game/stations/ConvertZoneFeedback.h"
#include "game/stations/CraftZone.h"
#include "game/stations/GoalPointer.h"
#include "game/stations/StageCoachStation.h"
#include "game/stations/TecTableCohorte.h"
#include "game/stations/TechnoLevelData.h"
#include "game/stations/TechnologyTable.h"
#include "game/stations/UnlockData.h"
#include "game/stations/UnlockScript.h"
#include "game/stations/Worker.h"

#include "platform/reflection/Reflection.h"

// Registers the player types first, so a caller gets both sets from this one call; CraftZone and
// AutoDigGame build on ResourceProducer and DigSite from there. The string is the name a type is
// registered under and is separate from the C++ name, so renaming a class leaves it unchanged.
void RegisterGameStationsTypes(Engine::Registry& r) {
    RegisterGamePlayerTypes(r);
    ConvertZone::Bind(r.Component<ConvertZone>("ConvertZone"));
    ConvertZoneFeedback::Bind(r.Component<ConvertZoneFeedback>("ConvertZoneFeedback"));
    CraftZone::Bind(r.Component<CraftZone>("CraftZone"));
    AutoDigGame::Bind(r.Component<AutoDigGame>("AutoDigGame"));
    Worker::Bind(r.Component<Worker>("Worker"));
    AutomatizationMiniGame::Bind(r.Component<AutomatizationMiniGame>("AutomatizationMiniGame"));
    UnlockData::Bind(r.Record<UnlockData>("UnlockData"));
    UnlockScript::Bind(r.Component<UnlockScript>("UnlockScript"));
    TechnoLevelData::Bind(r.Record<TechnoLevelData>("TechnoLevelData"));
    TechnologyTable::Bind(r.Component<TechnologyTable>("TechnologyTable"));
    TecTableCohorte::Bind(r.Component<TecTableCohorte>("TecTableCohorte"));
    StageCoachStation::Bind(r.Component<StageCoachStation>("StageCoachStation"));
    GoalPointer::Bind(r.Component<GoalPointer>("GoalPointer"));
}
