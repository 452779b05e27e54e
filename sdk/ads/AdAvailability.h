#pragma once
// Whether one kind of full-screen ad (interstitial or rewarded video) is available: the answer the
// bridge gave this frame, and the one last published to listeners. A change is published once, on
// the frame it is polled.
#include "platform/reflection/Binding.h"

namespace VorplexTools::QuarnManager::Advertisements {

struct AdAvailability {
    bool polled = false;    // the bridge's answer this frame
    bool published = false; // as last told to the listeners

    // Takes this frame's answer; true when it changes the published one (now equal to it).
    bool Poll(bool available) {
        polled = available;
        if (polled == published) return false;
        published = polled;
        return true;
    }

    static void Bind(Engine::TypeBuilder<AdAvailability>& b);
};

} // namespace VorplexTools::QuarnManager::Advertisements
