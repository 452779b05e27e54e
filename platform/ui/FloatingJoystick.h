#pragma once
// The floating joystick: it appears where a finger goes down on the screen outside any UI that takes
// the touch, its handle follows the finger within `handleRange` of that point, and it hides when the
// finger lifts or the joystick is deactivated. It reads out a horizontal and a vertical deflection,
// each in [-1, 1] (the handle's offset over the range; 0 inside the dead zone).
//
// What the player sees are two UI elements of the scene: `background` is put under the finger and
// shown while a finger holds the joystick, `handle` (usually the background's child) sits at the
// handle's point. `handleRange` counts in the units of their canvas (screen pixels times the canvas
// scale), so a range equal to the background's radius keeps the handle's centre on its rim at every
// screen size; with neither element under a canvas it counts screen pixels.
//
// With `keyboard` on, the arrow keys and W A S D give the same deflection (full, diagonals of length
// 1) while no finger holds the joystick, and while they are held the joystick keeps a finger of its own
// (kKeyboardFinger) down on the input service, off the screen, so what reads touches sees a held finger.
#include "platform/runtime/Component.h"
#include "platform/base/Math.h"
#include "platform/base/Object.h"
#include "platform/reflection/Binding.h"

namespace Engine {

class RectTransform;

class FloatingJoystick : public Component {
public:
    // Before the components that read it in their own frame hook.
    static constexpr int kExecutionOrder = -500;
    // The input service's finger id the keys hold down.
    static constexpr int kKeyboardFinger = 1000;
    // Where that finger is: off the screen, so no UI takes it.
    static constexpr float kKeyboardFingerPosition = -10000.0f;

    float handleRange = 120; // canvas units (see above)
    float deadZone = 0.1f;   // fraction of the range
    bool keyboard = true;
    // Neither may be the joystick's own object or hold it: they are switched off while no finger holds it.
    Weak<RectTransform> background;
    Weak<RectTransform> handle;

    float Horizontal() const { return deflection_.x; }
    float Vertical() const { return deflection_.y; }
    Vector2 Direction() const { return deflection_; }

    // A finger holds it: it shows, at Centre(), with its handle at Handle() (screen pixels).
    bool Visible() const { return finger_ >= 0; }
    Vector2 Centre() const { return centre_; }
    Vector2 Handle() const { return handle_; }
    // A finger or the keys steer.
    bool Steering() const { return finger_ >= 0 || keysHeld_; }

    static void Bind(TypeBuilder<FloatingJoystick>& b);

    // The range in screen pixels: handleRange times the scale of the elements' canvas.
    float RangePixels() const;

protected:
    void Update() override;
    // Places the drawn elements once everything else has moved this frame.
    void LateUpdate() override;
    void OnDisable() override;

private:
    void Follow(Vector2 position);
    // Shows or hides the background and the handle and puts them where the joystick is.
    void Place();
    Vector2 KeyDeflection() const;
    void SetKeysHeld(bool held);

    int finger_ = -1;
    bool keysHeld_ = false;
    Vector2 centre_{0, 0};
    Vector2 handle_{0, 0};
    Vector2 deflection_{0, 0};
};

} // namespace Engine
