/*
 * Drives the rendering camera one step at a time. ManualUpdate advances the running blend, chooses
 * the live camera, starts or drops a blend if the choice changed, then evaluates the result and
 * writes it out before raising the event. The last output is kept between steps, since it is the
 * pose a new blend starts from.
 */
#include "platform/camera/CameraBrain.h"

#include "platform/camera/Camera.h"
#include "platform/reflection/Reflection.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/World.h"

namespace Engine {

Camera* CameraBrain::OutputCamera() const {
    return Owner().GetComponent<Camera>();
}

VirtualCameraBase* CameraBrain::ChooseLiveCamera() const {
    VirtualCameraBase* best = nullptr;
    for (VirtualCameraBase* c : GetWorld().FindAll<VirtualCameraBase>()) {
        if (!c->IsActiveAndEnabled() || c->ParentCamera()) continue;
        // With priorities 10, 10 and 5 and serials 3, 7 and 9, the second camera wins: the serial
        // counts only between equal priorities.
        if (!best || c->Priority() > best->Priority() ||
            (c->Priority() == best->Priority() && c->ActivationSerial() > best->ActivationSerial()))
            best = c;
    }
    return best;
}

void CameraBrain::LateUpdate() {
    const Clock& clock = GetWorld().GetClock();
    ManualUpdate(ignoreTimeScale ? clock.UnscaledDeltaTime() : clock.DeltaTime());
}

void CameraBrain::ManualUpdate(float deltaTime) {
    // Time is added before a new blend can be created below, so a new blend is first evaluated at
    // time 0 and does not skip a frame's worth.
    if (activeBlend_) activeBlend_->SetTimeInBlend(activeBlend_->TimeInBlend() + deltaTime);

    VirtualCameraBase* chosen = ChooseLiveCamera();
    VirtualCameraBase* previous = liveCamera_.Get();
    if (chosen && chosen != previous) {
        // The first camera ever chosen has no earlier output to blend from, so it cuts.
        if (hasOutput_ && !defaultBlend.IsCut()) {
            // Interrupting a blend starts the new one from wherever the view is now; otherwise it
            // keeps following the outgoing camera while it exists.
            const bool interrupted = IsBlending();
            VirtualCameraBase* from = interrupted ? nullptr : previous;
            activeBlend_ = std::make_unique<CameraBlend>(output_, from, chosen, defaultBlend);
        } else {
            activeBlend_.reset();
        }
        // Called before this step's UpdateCameraState, so the camera can react before its pose is
        // taken.
        chosen->OnBecameLive();
    }
    // With no live camera the view stays where it is.
    liveCamera_.Reset(chosen);
    if (activeBlend_ && activeBlend_->IsComplete()) activeBlend_.reset();
    // The output is left untouched, so a camera that becomes live later blends from this held
    // pose. Listeners are still told.
    if (!chosen) {
        activeBlend_.reset();
        onCameraUpdated_.Raise(*this);
        return;
    }

    const CameraState target = chosen->UpdateCameraState(deltaTime);
    if (activeBlend_) {
        // An enabled outgoing camera keeps moving during the blend, a disabled one contributes its
        // last state, and once it is gone the stored starting state stays as it was.
        if (VirtualCameraBase* from = activeBlend_->CameraA();
            from && from != chosen && from->IsActiveAndEnabled())
            activeBlend_->SetFromState(from->UpdateCameraState(deltaTime));
        else if (from && from != chosen)
            activeBlend_->SetFromState(from->State());
        output_ = activeBlend_->Evaluate(target);
    } else {
        output_ = target;
    }
    hasOutput_ = true;

    GetTransform().SetPositionAndRotation(output_.position, output_.rotation);
    if (Camera* camera = OutputCamera()) camera->fieldOfView = output_.fieldOfView;
    onCameraUpdated_.Raise(*this);
}

void CameraBrain::Bind(Engine::TypeBuilder<CameraBrain>& b) {
    b.Field("defaultBlend", &CameraBrain::defaultBlend)
        .Field("ignoreTimeScale", &CameraBrain::ignoreTimeScale);
}

} // namespace Engine
