#include "game/liveops/TestRemoteScript.h"

#include "game/liveops/CustomEventManager.h"

void TestRemoteScript::Init() {
    cohorte = CustomEventManager::cohorte() ? "No Tech Tree Cohorte" : "BASIC Cohorte";
    testremote = std::to_string(CustomEventManager::test());
}
