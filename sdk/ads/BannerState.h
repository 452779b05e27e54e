#pragma once
// The banner as the controller sees it: requested by ShowBanner / HideBanner at once, published (with
// its events and the safe area's height) at the next frame on which the network has it on screen, or
// at once when hidden; and the automatic re-request loop.
#include "platform/reflection/Binding.h"
#include "platform/time/Routine.h"

#include <functional>

namespace VorplexTools::QuarnManager::Advertisements {

struct BannerState {
    bool requested = false; // by the last ShowBanner / HideBanner
    bool published = false; // as last told to the listeners

    // Takes the request over, a shown banner only while `onScreen`; true when that changes the
    // published state.
    bool Publish(bool onScreen) {
        const bool shown = requested && onScreen;
        if (shown == published) return false;
        published = shown;
        return true;
    }

    // Waits `every` seconds and calls `request`, again and again while `max` is at least the number of
    // re-requests made (both read as the loop goes, so the scene may change them).
    static Engine::Routine RetryLoop(const float& every, const float& max, std::function<void()> request);

    static void Bind(Engine::TypeBuilder<BannerState>& b);
};

} // namespace VorplexTools::QuarnManager::Advertisements
