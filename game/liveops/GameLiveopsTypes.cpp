/*
 * Fills a type registry in one call: first it runs the registration functions of the SDK, game
 * core, UI, animation and toolkit groups, then it adds its own components and one record, each
 * described by the Bind of its class.
 */
#include "game/liveops/GameLiveopsTypes.h"

#include "game/core/GameCoreTypes.h"
#include "game/liveops/ArrowTuto.h"
#include "game/liveops/CustomEventManager.h"
#include "game/liveops/GoalLine.h"
#include "game/liveops/TestRemoteScript.h"
#include "game/liveops/TutoManager.h"
#include "game/liveops/UAHand.h"

#include "platform/animation/AnimationTypes.h"
#include "platform/reflection/Reflection.h"
#include "platform/ui/UITypes.h"
#include "sdk/SdkTypes.h"
#include "toolkit/input/ToolkitInputTypes.h"
#include "toolkit/inspector/ToolkitInspectorTypes.h"

using namespace Engine;

void RegisterGameLiveopsTypes(Registry& r) {
    VorplexTools::RegisterSdkTypes(r);
    RegisterGameCoreTypes(r);
    RegisterPlatformUITypes(r);
    RegisterPlatformAnimationTypes(r);
    VorplexTools::RegisterToolkitInputTypes(r);
    VorplexTools::RegisterToolkitInspectorTypes(r);
    // The string is the type's registered name. ArrowTuto::FindByComponent compares its target
    // with such names exactly, so renaming a type here also means changing arrows that point at
    // it.
    CustomEventManager::Bind(r.Component<CustomEventManager>("CustomEventManager"));
    TestRemoteScript::Bind(r.Component<TestRemoteScript>("TestRemoteScript"));
    UAHand::Asset::Bind(r.Record<UAHand::Asset>("UAHand.Asset"));
    UAHand::Bind(r.Component<UAHand>("UAHand"));
    TutoManager::Bind(r.Component<TutoManager>("TutoManager"));
    ArrowTuto::Bind(r.Component<ArrowTuto>("ArrowTuto"));
    GoalLine::Bind(r.Component<GoalLine>("GoalLine"));
}
