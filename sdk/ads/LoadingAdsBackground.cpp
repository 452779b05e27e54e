/*
 * Keeps one pending callback for as long as the overlay is up. Activate stores it, and the close
 * button's click reaches ButtonClose, which hides the overlay before running it. The click
 * listener lives only between OnEnable and OnDisable, so showing and hiding the object also
 * connects and disconnects the button.
 */
#include "sdk/ads/LoadingAdsBackground.h"

#include "platform/reflection/Reflection.h"

#include "platform/runtime/SceneObject.h"
#include "platform/ui/Button.h"

namespace VorplexTools::QuarnManager::Advertisements {

void LoadingAdsBackground::Activate(std::function<void()> _callback) {
    Owner().SetActive(true);
    callback = std::move(_callback);
}

void LoadingAdsBackground::Deactivate() {
    Owner().SetActive(false);
    callback = nullptr;
}

void LoadingAdsBackground::ButtonClose() {
    // Down first: the callback may ask for another ad, whose overlay must stay up.
    auto kept = std::move(callback);
    Deactivate();
    // By now the member is empty, so a callback that calls Activate stores its new callback
    // without it being wiped afterwards.
    if (kept) kept();
}

void LoadingAdsBackground::OnEnable() {
    if (Engine::Button* button = closeButton.Get()) {
        Engine::Weak<LoadingAdsBackground> self(this);
        closeListener_ = button->onClick.Add([self] {
            if (LoadingAdsBackground* background = self.Get()) background->ButtonClose();
        });
    }
}

void LoadingAdsBackground::OnDisable() {
    if (Engine::Button* button = closeButton.Get()) button->onClick.Remove(closeListener_);
    closeListener_ = 0;
}

void LoadingAdsBackground::Bind(Engine::TypeBuilder<LoadingAdsBackground>& b) {
    b.Field("closeButton", &LoadingAdsBackground::closeButton)
        .Method("ButtonClose", &LoadingAdsBackground::ButtonClose);
}

} // namespace VorplexTools::QuarnManager::Advertisements
