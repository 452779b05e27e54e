/*
 * Switches its own object on or off by cohort. The delayed first check and the remote update both
 * end in Apply, which reads the cohort afresh, so the latest call decides.
 */
#include "game/stations/TecTableCohorte.h"

#include "game/liveops/CustomEventManager.h"

#include "platform/base/Log.h"
#include "platform/reflection/Reflection.h"
#include "platform/runtime/SceneObject.h"

void TecTableCohorte::Bind(Engine::TypeBuilder<TecTableCohorte>& b) {
    b.Method("UpdateRemote", &TecTableCohorte::UpdateRemote);
}

void TecTableCohorte::Start() {
    CustomEventManager::Remote(GetWorld()).updateRemote.Add([this] { UpdateRemote(); }, this);
    StartRoutine(FirstCheck(), "first cohort check");
}

Engine::Routine TecTableCohorte::FirstCheck() {
    co_await Engine::WaitForSeconds(kFirstCheckSeconds);
    Apply();
}

void TecTableCohorte::UpdateRemote() {
    Engine::Debug::Log("Update Remote");
    Apply();
}

void TecTableCohorte::Apply() {
    // The flag is true in the test cohort, hence the negation.
    Owner().SetActive(!CustomEventManager::cohorte());
}
