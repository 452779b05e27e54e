/*
 * Turns touches and held keys into one deflection and moves two drawn elements to match. Update
 * lets go of a lifted finger, then claims a new touch or follows the held one, and lets the keys
 * steer when no finger does. LateUpdate shows, hides and places the elements from that result. The
 * shared state is finger_: at -1 nobody holds the joystick.
 */
#include "platform/ui/FloatingJoystick.h"

#include "platform/reflection/Reflection.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace Engine {

void FloatingJoystick::Update() {
    Input& input = GetWorld().GetInput();
    const Touch* held = nullptr;
    for (const Touch& t : input.Touches()) {
        if (t.fingerId == kKeyboardFinger) continue;
        if (t.fingerId == finger_) held = &t;
    }
    // A lifted touch counts as missing, so one branch handles both. Past that branch, a finger_ of
    // 0 or more means held is not null.
    if (held && (held->phase == TouchPhase::Ended || held->phase == TouchPhase::Canceled)) held = nullptr;
    if (finger_ >= 0 && !held) {
        finger_ = -1;
        deflection_ = Vector2(0);
    }
    // Tested afresh after the release above, so a new touch can take over in the frame the old one
    // lifts.
    if (finger_ < 0) {
        for (const Touch& t : input.Touches()) {
            if (t.fingerId == kKeyboardFinger || t.phase != TouchPhase::Began) continue;
            if (t.landedOverUI) continue; // the UI took it
            finger_ = t.fingerId;
            centre_ = handle_ = t.position;
            deflection_ = Vector2(0);
            break;
        }
    } else {
        Follow(held->position);
    }

    const Vector2 keys = keyboard ? KeyDeflection() : Vector2(0);
    // Runs even while a finger steers, to keep the injected finger in step with the keys. Opposite
    // keys cancel to zero and count as none held.
    SetKeysHeld(keys != Vector2(0));
    if (finger_ < 0) deflection_ = keys;
}

void FloatingJoystick::LateUpdate() {
    Place();
}

float FloatingJoystick::RangePixels() const {
    // Follow divides by the range, so a setting of zero or less becomes 1.
    const float range = handleRange > 0 ? handleRange : 1.0f;
    const RectTransform* drawn = background ? background.Get() : handle.Get();
    Canvas* canvas = drawn ? drawn->Owner().GetComponentInParent<Canvas>() : nullptr;
    return canvas ? range * canvas->RootCanvas()->ScaleFactor() : range;
}

void FloatingJoystick::Place() {
    const bool shown = Visible();
    auto place = [shown](RectTransform* element, Vector2 at) {
        if (!element) return;
        SceneObject& o = element->Owner();
        if (o.ActiveSelf() != shown) o.SetActive(shown);
        if (!shown) return;
        // Under a screen-space canvas world positions are screen pixels; the layout adopts the move.
        Transform& t = element->GetTransform();
        t.SetPosition(Vector3(at, t.Position().z));
    };
    place(background.Get(), centre_);
    place(handle.Get(), handle_);
}

void FloatingJoystick::Follow(Vector2 position) {
    const float range = RangePixels();
    Vector2 raw = (position - centre_) / range;
    const float length = glm::length(raw);
    // With a range of 120 and the finger 180 to the right, raw goes from 1.5 to 1 and the handle
    // stops 120 from the centre.
    if (length > 1) raw /= length;
    handle_ = centre_ + raw * range;
    // The dead zone silences the reading alone; the handle still moves.
    deflection_ = glm::length(raw) < deadZone ? Vector2(0) : raw;
}

Vector2 FloatingJoystick::KeyDeflection() const {
    const Input& input = GetWorld().GetInput();
    auto held = [&](const char* a, const char* b) { return input.GetKey(a) || input.GetKey(b); };
    Vector2 d(static_cast<float>(held("d", "right")) - static_cast<float>(held("a", "left")),
              static_cast<float>(held("w", "up")) - static_cast<float>(held("s", "down")));
    const float length = glm::length(d);
    // Two keys give (1, 1), cut to about (0.71, 0.71); zero passes through undivided.
    return length > 1 ? d / length : d;
}

void FloatingJoystick::SetKeysHeld(bool held) {
    // Acts on changes alone, so each injected press is paired with one release.
    if (held == keysHeld_) return;
    keysHeld_ = held;
    Input& input = GetWorld().GetInput();
    if (held)
        input.InjectDown(kKeyboardFinger, Vector2(kKeyboardFingerPosition));
    else
        input.InjectUp(kKeyboardFinger);
}

void FloatingJoystick::OnDisable() {
    finger_ = -1;
    deflection_ = Vector2(0);
    SetKeysHeld(false);
}

void FloatingJoystick::Bind(TypeBuilder<FloatingJoystick>& b) {
    b.Field("handleRange", &FloatingJoystick::handleRange)
        .Field("deadZone", &FloatingJoystick::deadZone)
        .Field("keyboard", &FloatingJoystick::keyboard)
        .Field("background", &FloatingJoystick::background)
        .Field("handle", &FloatingJoystick::handle);
}

} // namespace Engine
