#pragma once
// A small panel that shows the cohort and the "Test Remote" value, for checking a build.
#include "game/core/SingletonMB.h"

#include "platform/base/Object.h"
#include "platform/reflection/Binding.h"
#include "platform/ui/Text.h"

class TestRemoteScript : public SingletonMB<TestRemoteScript> {
public:
    static void Bind(Engine::TypeBuilder<TestRemoteScript>& b);
    // The panel's two labels, placed in the scene.
    Engine::Weak<Engine::Text> cohorte;
    Engine::Weak<Engine::Text> testremote;

    // Refreshes both labels from the remote settings.
    void Init();

protected:
    void Start() override { Init(); }
};
