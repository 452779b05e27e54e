#pragma once
// An on-screen pointer hand that shows the player's touches: it presses down when a finger touches
// the screen, follows the finger while it is held and lifts away when it is released. Driven by
// the toolkit's single-finger tracker, which it ticks itself once per frame.
#include "platform/animation/AnimationCurve.h"
#include "platform/base/Math.h"
#include "platform/base/Object.h"
#include "platform/reflection/Binding.h"
#include "platform/runtime/Component.h"

#include <cstdint>
#include <vector>

namespace Engine {
class Image;
class RectTransform;
class Sprite;
} // namespace Engine

class UAHand : public Engine::Component {
public:
    static void Bind(Engine::TypeBuilder<UAHand>& b);
    struct Asset {
        static void Bind(Engine::TypeBuilder<Asset>& b);
        Engine::Sprite* sprite = nullptr;
        Engine::Vector2 offset{0, 0}; // where the picture sits from the anchor, in screen units
    };

    Engine::Weak<Engine::RectTransform> self;     // the anchor: follows the finger
    Engine::Weak<Engine::RectTransform> pivot;    // the animated part, shown while a touch animates
    Engine::Weak<Engine::RectTransform> imageRT;  // the hand picture's rectangle
    Engine::Weak<Engine::RectTransform> circleRT; // the touch circle's rectangle
    Engine::Weak<Engine::Image> circleImage;
    Engine::Weak<Engine::Image> image;

    float lerp = 10;      // follow rate toward the finger, per second
    float size = 10;      // scale of the hand
    float circleSize = 2; // scale of the circle relative to the hand
    float angle = 45;     // constant tilt about the screen's forward axis, degrees
    bool active = true;   // reacts to touches
    std::vector<Asset> assets;
    float duration = 1; // length of the press and of the release animation
    Engine::AnimationCurve rotationCurve, positionCurve, sizeCurve;

    // This frame's values for `pivot`.
    Engine::Vector3 pivotPosition{0, 0, 0};
    Engine::Vector3 pivotRotation{0, 0, 0};
    Engine::Vector3 pivotSize{1, 1, 1};
    float timer = 0; // time left in the current animation
    float circleOpacity = 0;
    bool descending = false; // press animation running
    bool ascending = false;  // release animation running
    std::int32_t index = 0;  // current picture in `assets`

    void Activate() { active = true; }
    // Stops reacting to touches and lifts the hand away.
    void Deactivate();
    // The next picture, back to the first after the last.
    void Change();

protected:
    void Start() override;
    void Update() override;

private:
    void Animate(float dt);
    void FollowTouch(float dt);
    void Apply();
    void SetPivotShown(bool shown);
};
