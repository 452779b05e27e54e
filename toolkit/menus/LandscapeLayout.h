#pragma once
// Lays a menu out for a landscape screen: while the screen is wider than tall, the rectangles a
// layout asset names take the placements it gives (and the canvas scaler its match), and they go
// back to the scene's own placements when the screen turns portrait again. The scene keeps the
// portrait layout; the landscape one is data of its own (LandscapeLayoutData).
#include "platform/base/Math.h"
#include "platform/base/Object.h"
#include "platform/reflection/Binding.h"
#include "platform/resources/DataAsset.h"
#include "platform/ui/UIBehaviour.h"

#include <string>
#include <vector>

namespace Engine {
class RectTransform;
class CanvasScaler;
} // namespace Engine

namespace VorplexTools::Menus {

// Where one rectangle goes in landscape; `path` names it from the layout's object ("Body/Counters").
struct LandscapePlacement {
    std::string path;
    Engine::Vector2 anchorMin{0.5f, 0.5f};
    Engine::Vector2 anchorMax{0.5f, 0.5f};
    Engine::Vector2 pivot{0.5f, 0.5f};
    Engine::Vector2 anchoredPosition{0, 0};
    Engine::Vector2 sizeDelta{100, 100};

    bool operator==(const LandscapePlacement&) const = default;
    static void Bind(Engine::TypeBuilder<LandscapePlacement>& b);
};

class LandscapeLayoutData : public Engine::DataAsset {
public:
    static void Bind(Engine::TypeBuilder<LandscapeLayoutData>& b);
    void Validate(Engine::ReadContext& ctx) override;

    // The canvas scaler's width-or-height match in landscape; below 0 leaves the scene's.
    float matchWidthOrHeight = -1;
    std::vector<LandscapePlacement> placements;
};

class LandscapeLayout : public Engine::UIBehaviour {
public:
    static void Bind(Engine::TypeBuilder<LandscapeLayout>& b);
    const LandscapeLayoutData* layout = nullptr;

    bool IsLandscape() const { return applied_ && landscape_; }

    void Start() override;
    void LateUpdate() override;

private:
    struct Target {
        Engine::Weak<Engine::RectTransform> rect;
        const LandscapePlacement* landscape = nullptr;
        LandscapePlacement portrait;
    };
    void Apply(bool landscape);

    std::vector<Target> targets_;
    Engine::Weak<Engine::CanvasScaler> scaler_;
    float portraitMatch_ = 0;
    bool applied_ = false;
    bool landscape_ = false;
};

} // namespace VorplexTools::Menus
