#pragma once
// The overlay laid over the game while a full-screen ad is on its way, on a child object of the ads
// controller, normally inactive. Its close button lets the player give up waiting.
#include "platform/base/Event.h"
#include "platform/base/Object.h"
#include "platform/reflection/Binding.h"
#include "platform/ui/UIBehaviour.h"

#include <functional>

namespace Engine {
class Button;
}

namespace VorplexTools::QuarnManager::Advertisements {

class LoadingAdsBackground : public Engine::UIBehaviour {
public:
    std::function<void()> callback;
    // The close button (scene data); its click runs ButtonClose.
    Engine::Weak<Engine::Button> closeButton;

    // Shows the overlay and keeps `_callback` for the close button.
    void Activate(std::function<void()> _callback);
    // Hides the overlay and forgets the callback.
    void Deactivate();
    // Deactivate, then the kept callback if any (which may put the overlay up again for a new ad).
    void ButtonClose();

    static void Bind(Engine::TypeBuilder<LoadingAdsBackground>& b);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::ListenerId closeListener_ = 0;
};

} // namespace VorplexTools::QuarnManager::Advertisements
