#pragma once
// Keeps a UI rectangle inside the part of the screen the device reports as safe and, at the bottom,
// clear of the advertisement banner. Meant for a rectangle stretched over its parent with its pivot
// at the lower-left corner: it then covers exactly the safe area, in the parent's units.
//
// A safe area refits (after the frame, in LateUpdate) when it is enabled, when its rectangle's size
// changes other than by its own fitting, and when the banner height changes; several of these in
// one frame make one refit. Each refit raises OnSafeAreaChanged.
#include "platform/base/Event.h"
#include "platform/base/Object.h"
#include "platform/base/SharedState.h"
#include "platform/reflection/Binding.h"
#include "platform/ui/UIBehaviour.h"

#include <vector>

namespace Engine {
class RectTransform;
}

namespace VorplexTools::Menus {

class SafeArea;

// What the safe areas of one world share.
struct SafeAreaShared {
    std::vector<SafeArea*> safeAreas; // the enabled ones
    float adsHeight = 0;
    Engine::Event<> onSafeAreaChanged;
};

class SafeArea : public Engine::UIBehaviour {
public:
    static void Bind(Engine::TypeBuilder<SafeArea>& b);
    // Whether the banner height is taken out of the safe area (editor-set).
    bool usingAdsHeight = true;

    // The banner's height in screen pixels: marks every enabled safe area of the current world for
    // a refit.
    static void AdsHeightChanged(float adsHeight);
    static float AdsHeight() { return Shared().adsHeight; }
    // Raised after every refit of any safe area of the current world.
    static Engine::Event<>& OnSafeAreaChanged() { return Shared().onSafeAreaChanged; }
    // The current world's enabled safe areas.
    static const std::vector<SafeArea*>& SafeAreas() { return Shared().safeAreas; }

    bool IsMarked() const { return updateRectThisFrame; }
    // Refits now (nothing once destroyed).
    void UpdateRect();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    static SafeAreaShared& Shared() { return Engine::SharedState::Current().Get<SafeAreaShared>(); }
    SafeAreaShared& Mine();

    void OnDimensionsChanged();

    bool destroyed = false;
    bool updateRectThisFrame = false;
    Engine::Weak<Engine::RectTransform> rectTransform;
    Engine::Weak<Engine::RectTransform> rectTransformParent;
    Engine::ListenerId dimensionsListener_ = 0;
    Engine::Vector2 fittedSize_{-1, -1}; // the size the last refit gave, to tell it from outside changes
};

} // namespace VorplexTools::Menus
