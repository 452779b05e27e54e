#include "game/liveops/GameLiveopsTypes.h"

#include "game/core/GameCoreTypes.h"
#include "game/liveops/CustomEventManager.h"
#include "game/liveops/TestRemoteScript.h"

#include "platform/core/Reflection.h"
#include "sdk/SdkTypes.h"
#include "toolkit/remote/RemoteConfigAttribute.h"

using namespace Engine;
using VorplexTools::EasyRemoteConfigs::OnRemoteConfigsUpdatedAttribute;
using VorplexTools::EasyRemoteConfigs::RemoteConfigAttribute;

void RegisterGameLiveopsTypes(Registry& r) {
    VorplexTools::RegisterSdkTypes(r);
    RegisterGameCoreTypes(r);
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
}
