/*
 * Registers the gold chain's components for reflection after the player and render types, handing
 * each new builder to its class's Bind.
 */
#include "game/goldchain/GameGoldchainTypes.h"

#include "game/goldchain/HighlightNugget.h"
#include "game/goldchain/Melt.h"
#include "game/goldchain/MelteMiniGame.h"
#include "game/goldchain/River.h"
#include "game/goldchain/Sieve.h"
#include "game/goldchain/SieveMiniGame.h"
#include "game/player/GamePlayerTypes.h"

#include "platform/reflection/Reflection.h"
#include "platform/render/RenderTypes.h"

void RegisterGameGoldchainTypes(Engine::Registry& r) {
    // The layers below come first, so this one call also brings in the player types and callers
    // need not register them separately.
    RegisterGamePlayerTypes(r);
    Engine::RegisterPlatformRenderTypes(r);
    River::Bind(r.Component<River>("River"));
    HighlightNugget::Bind(r.Component<HighlightNugget>("HighlightNugget"));
    Sieve::Bind(r.Component<Sieve>("Sieve"));
    SieveMiniGame::Bind(r.Component<SieveMiniGame>("SieveMiniGame"));
    Melt::Bind(r.Component<Melt>("Melt"));
    MelteMiniGame::Bind(r.Component<MelteMiniGame>("MelteMiniGame"));
}
