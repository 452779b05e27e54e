#pragma once
// A small panel that shows the cohort and the "Test Remote" value, for checking a build.
#include "game/core/SingletonMB.h"

#include <string>

class TestRemoteScript : public SingletonMB<TestRemoteScript> {
public:
    // The two label texts.
    std::string cohorte;
    std::string testremote;

    // Refreshes both labels from the remote settings.
    void Init();

protected:
    void Start() override { Init(); }
};
