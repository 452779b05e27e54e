#include "game/liveops/GameLiveopsTypes.h"

#include "game/core/GameCoreTypes.h"
#include "game/liveops/CustomEventManager.h"
#include "game/liveops/TestRemoteScript.h"
#include "game/liveops/UAHand.h"

#include "platform/animation/AnimationTypes.h"
#include "platform/reflection/Reflection.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UITypes.h"
#include "sdk/SdkTypes.h"
#include "toolkit/input/ToolkitInputTypes.h"
#include "toolkit/remote/RemoteConfigAttribute.h"

using namespace Engine;
using VorplexTools::EasyRemoteConfigs::OnRemoteConfigsUpdatedAttribute;
using VorplexTools::EasyRemoteConfigs::RemoteConfigAttribute;

void RegisterGameLiveopsTypes(Registry& r) {
    VorplexTools::RegisterSdkTypes(r);
    RegisterGameCoreTypes(r);
    RegisterPlatformUITypes(r);
    RegisterPlatformAnimationTypes(r);
    VorplexTools::RegisterToolkitInputTypes(r);
    r.Component<CustomEventManager>("CustomEventManager")
        .Field("m_persistAcrossScene", &CustomEventManager::m_persistAcrossScene)
        .StaticField("_useCohorte", &CustomEventManager::_useCohorte)
        .Attribute(
            RemoteConfigAttribute{"A/B_Test", "Uncheck to use basic cohorte, check for test new version"})
        .StaticField("_testRemote", &CustomEventManager::_testRemote)
        .Attribute(RemoteConfigAttribute{"Test Remote", "test"})
        .StaticMethod("OnRemoteConfigsUpdatedExample", &CustomEventManager::OnRemoteConfigsUpdatedExample)
        .Attribute(OnRemoteConfigsUpdatedAttribute{});
    r.Component<TestRemoteScript>("TestRemoteScript")
        .Field("m_persistAcrossScene", &TestRemoteScript::m_persistAcrossScene)
        .Field("cohorte", &TestRemoteScript::cohorte)
        .Field("testremote", &TestRemoteScript::testremote);

    r.Record<UAHand::Asset>("UAHand.Asset")
        .Field("sprite", &UAHand::Asset::sprite)
        .Field("offset", &UAHand::Asset::offset);
    r.Component<UAHand>("UAHand")
        .Field("self", &UAHand::self)
        .Field("pivot", &UAHand::pivot)
        .Field("imageRT", &UAHand::imageRT)
        .Field("circleRT", &UAHand::circleRT)
        .Field("circleImage", &UAHand::circleImage)
        .Field("image", &UAHand::image)
        .Field("lerp", &UAHand::lerp)
        .Field("size", &UAHand::size)
        .Field("circleSize", &UAHand::circleSize)
        .Field("angle", &UAHand::angle)
        .Field("active", &UAHand::active)
        .Field("assets", &UAHand::assets)
        .Field("duration", &UAHand::duration)
        .Field("rotationCurve", &UAHand::rotationCurve)
        .Field("positionCurve", &UAHand::positionCurve)
        .Field("sizeCurve", &UAHand::sizeCurve)
        .Method("Activate", &UAHand::Activate)
        .Method("Deactivate", &UAHand::Deactivate)
        .Method("Change", &UAHand::Change);
}
