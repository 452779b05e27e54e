#include "game/stations/GameStationsTypes.h"

#include "game/player/GamePlayerTypes.h"
#include "game/stations/AutoDigGame.h"
#include "game/stations/CraftZone.h"
#include "game/stations/Worker.h"

#include "platform/reflection/Reflection.h"

void RegisterGameStationsTypes(Engine::Registry& r) {
    RegisterGamePlayerTypes(r);
    CraftZone::Bind(r.Component<CraftZone>("CraftZone"));
    AutoDigGame::Bind(r.Component<AutoDigGame>("AutoDigGame"));
    Worker::Bind(r.Component<Worker>("Worker"));
}
