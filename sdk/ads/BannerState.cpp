/*
 * Runs the timed banner re-request loop and registers both banner flags for reflection.
 */
#include "sdk/ads/BannerState.h"

#include "platform/reflection/Reflection.h"

namespace VorplexTools::QuarnManager::Advertisements {

// Both floats are held by reference across each wait, so they must outlive the routine.
Engine::Routine BannerState::RetryLoop(const float& every, const float& max, std::function<void()> request) {
    float retries = 0;
    do {
        co_await Engine::WaitForSeconds(every);
        request();
        // With max = 2 it requests three times: 2 >= 1 and 2 >= 2 go on, 2 >= 3 stops.
        retries += 1;
    } while (max >= retries);
}

void BannerState::Bind(Engine::TypeBuilder<BannerState>& b) {
    b.Field("requested", &BannerState::requested).Field("published", &BannerState::published);
}

} // namespace VorplexTools::QuarnManager::Advertisements
