/*
 * Builds the pose of a pointer hand afresh each frame and writes it to the scene. Update starts
 * from the anchor's position and the plain size, Animate adds the press or release curves,
 * FollowTouch reads the finger, and Apply writes the result. FollowTouch moves the anchor and
 * starts animations by setting a flag and the timer; as Animate has already run by then, they
 * begin on the next frame. Setting either animation flag clears the other, so press and release
 * never run together.
 */
#include "game/liveops/UAHand.h"

#include "toolkit/input/MobileInputs.h"
#include "toolkit/inspector/Command.h"

#include "platform/reflection/Reflection.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"

#include <algorithm>

using Engine::Vector3;
using VorplexTools::MobileInputs::MobileInputs;
using VorplexTools::Velkor::Command;

namespace {
const Vector3 kUp{0, 1, 0};
const Vector3 kForward{0, 0, 1};

void SetAlpha(Engine::Image* image, float alpha) {
    if (image) image->color.a = alpha;
}
} // namespace

void UAHand::Deactivate() {
    active = false;
    descending = false;
    ascending = true;
    // The release plays in full although the hand is inactive, since Animate does not look at
    // active. Its end hides the pivot.
    timer = duration;
}

void UAHand::Change() {
    ++index;
    // With three pictures the index runs 0, 1, 2, 0. With none it stays at 0, which is why
    // FollowTouch checks the range before reading. A new picture appears on the next held frame.
    if (index >= static_cast<std::int32_t>(assets.size())) index = 0;
}

void UAHand::Start() {
    // The first frame finishes an empty release, which hides the hand.
    descending = false;
    ascending = true;
    timer = 0;
}

void UAHand::Update() {
    Engine::RectTransform* anchor = self.Get();
    pivotPosition = anchor ? anchor->GetTransform().Position() : Vector3(0, 0, 0);
    // Reset each frame because the curves and the tilt are added on top; otherwise a tilt of 45
    // degrees would grow with every frame.
    pivotRotation = Vector3(0, 0, 0);
    pivotSize = Vector3(1, 1, 1) * size;

    // Real time, so the hand keeps moving while the game is paused.
    const float dt = GetWorld().GetClock().UnscaledDeltaTime();
    Animate(dt);
    pivotRotation.z += angle;

    // Has to come before FollowTouch, which reads the tracker's down, up and hold for this frame.
    MobileInputs::Of(GetWorld()).Tick();
    if (active) FollowTouch(dt);
    Apply();
}

void UAHand::Animate(float dt) {
    // p runs from 1 down to 0 over the animation; the press plays the curves forward (u = 1 - p),
    // the release backward.
    auto progress = [&] {
        // With a duration of 1 and 0.25 s gone, p is 0.75 and u is 0.25. The clamp keeps p at 0
        // when the last step takes the timer below zero.
        timer -= dt;
        return duration > 0 ? std::clamp(timer / duration, 0.0f, 1.0f) : 0.0f;
    };
    if (descending) {
        // The timer is tested before progress() lowers it, so the last animated frame reaches u =
        // 1 and the press ends one frame later. A duration of 0 goes straight to the end.
        if (timer > 0) {
            const float u = 1 - progress();
            pivotPosition += kUp * positionCurve.Evaluate(u) * size;
            pivotRotation += kForward * rotationCurve.Evaluate(u);
            pivotSize = Vector3(1, 1, 1) * size * sizeCurve.Evaluate(u);
            SetAlpha(image.Get(), u);
            circleOpacity = u;
        } else {
            // From the next frame the curves are no longer read and the pivot rests at the anchor
            // with the plain size, so a rotation curve that does not end at 0, or a size curve
            // that does not end at 1, gives a jump.
            circleOpacity = 1;
            descending = false;
        }
    } else if (ascending) {
        if (timer > 0) {
            const float p = progress();
            pivotPosition += kUp * positionCurve.Evaluate(p);
            pivotRotation += kForward * rotationCurve.Evaluate(p);
            pivotSize = Vector3(1, 1, 1) * size * sizeCurve.Evaluate(p);
            SetAlpha(image.Get(), p);
            circleOpacity = p;
        } else {
            circleOpacity = 0;
            ascending = false;
            SetPivotShown(false);
        }
    }
}

void UAHand::FollowTouch(float dt) {
    Engine::RectTransform* anchor = self.Get();
    const MobileInputs& inputs = MobileInputs::Of(GetWorld());
    const Vector3 touch(inputs.position.x, inputs.position.y, 0);
    if (inputs.down) {
        SetPivotShown(true);
        if (anchor) anchor->GetTransform().SetPosition(touch);
        descending = true;
        ascending = false;
        timer = duration;
    } else if (inputs.up) {
        descending = false;
        ascending = true;
        timer = duration;
    } else if (inputs.hold) {
        if (anchor) {
            Engine::Transform& t = anchor->GetTransform();
            // Covers a share of the remaining distance: a fifth at a rate of 10 and 0.02 s. The
            // clamp keeps a long frame, here above 0.1 s, from overshooting the finger.
            t.SetPosition(glm::mix(t.Position(), touch, std::clamp(dt * lerp, 0.0f, 1.0f)));
            t.SetAsLastSibling();
        }
        if (index >= 0 && index < static_cast<std::int32_t>(assets.size())) {
            const Asset& asset = assets[static_cast<std::size_t>(index)];
            if (Engine::Image* picture = image.Get()) picture->sprite = asset.sprite;
            if (Engine::RectTransform* rt = imageRT.Get())
                rt->GetTransform().SetLocalPosition(Vector3(asset.offset.x, asset.offset.y, 0));
        }
    }
}

void UAHand::Apply() {
    if (Engine::RectTransform* p = pivot.Get()) {
        Engine::Transform& t = p->GetTransform();
        t.SetEulerAngles(pivotRotation);
        t.SetPosition(pivotPosition);
        t.SetLocalScale(pivotSize);
    }
    // The size curve acts on the circle too: size 10, curve value 1 and circleSize 2 give a scale
    // of 20.
    if (Engine::RectTransform* circle = circleRT.Get())
        circle->GetTransform().SetLocalScale(pivotSize * circleSize);
    SetAlpha(circleImage.Get(), circleOpacity);
}

void UAHand::SetPivotShown(bool shown) {
    if (Engine::RectTransform* p = pivot.Get()) p->Owner().SetActive(shown);
}

void UAHand::Asset::Bind(Engine::TypeBuilder<UAHand::Asset>& b) {
    b.Field("sprite", &Asset::sprite).Field("offset", &Asset::offset);
}

void UAHand::Bind(Engine::TypeBuilder<UAHand>& b) {
    b.Field("self", &UAHand::self)
        .Field("pivot", &UAHand::pivot)
        .Field("imageRT", &UAHand::imageRT)
        .Field("circleRT", &UAHand::circleRT)
        .Field("circleImage", &UAHand::circleImage)
        .Field("image", &UAHand::image)
        .Field("lerp", &UAHand::lerp)
        .Field("size", &UAHand::size)
        .Attribute(Command(0.0f, 20.0f))
        .Field("circleSize", &UAHand::circleSize)
        .Attribute(Command(0.0f, 20.0f))
        .Field("angle", &UAHand::angle)
        .Attribute(Command(-180.0f, 180.0f))
        .Field("active", &UAHand::active)
        .Field("assets", &UAHand::assets)
        .Field("duration", &UAHand::duration)
        .Field("rotationCurve", &UAHand::rotationCurve)
        .Field("positionCurve", &UAHand::positionCurve)
        .Field("sizeCurve", &UAHand::sizeCurve)
        .Method("Activate", &UAHand::Activate)
        .Attribute(Command(""))
        .Method("Deactivate", &UAHand::Deactivate)
        .Attribute(Command(""))
        .Method("Change", &UAHand::Change)
        .Attribute(Command("Change the aspect of the hand."));
}
