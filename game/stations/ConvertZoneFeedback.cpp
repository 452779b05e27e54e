/*
 * Switches the _Feedback object on when a collider tagged as the player enters the trigger and off
 * when one leaves.
 */
#include "game/stations/ConvertZoneFeedback.h"

#include "platform/physics/Collider.h"
#include "platform/reflection/Reflection.h"
#include "platform/runtime/SceneObject.h"

void ConvertZoneFeedback::Bind(Engine::TypeBuilder<ConvertZoneFeedback>& b) {
    b.Field("_Feedback", &ConvertZoneFeedback::_Feedback);
}

void ConvertZoneFeedback::Start() {
    // Hidden first, whatever state the scene gave the object.
    Show(false);
}

void ConvertZoneFeedback::OnTriggerEnter(Engine::Collider& other) {
    if (other.Owner().CompareTag(kPlayerTag)) Show(true);
}

void ConvertZoneFeedback::OnTriggerExit(Engine::Collider& other) {
    if (other.Owner().CompareTag(kPlayerTag)) Show(false);
}

void ConvertZoneFeedback::Show(bool shown) {
    // With no object set, or one already destroyed, this does nothing.
    if (Engine::SceneObject* o = _Feedback.Get()) o->SetActive(shown);
}
