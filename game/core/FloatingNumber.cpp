/*
 * Show sets the amount, colour and age; Add folds a later amount into the same text while the age
 * is within the merge time. Update then lifts and fades the text as it ages and destroys the
 * owning object at the end. Both Show and Add reset the age, so a merge renews the full lifetime
 * as well as the merge window.
 */
#include "game/core/FloatingNumber.h"

#include "game/core/Amounts.h"
#include "game/core/AmountText.h"

#include "platform/reflection/Reflection.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/World.h"
#include "platform/ui/Text.h"

#include <algorithm>

using namespace Engine;

void FloatingNumber::Show(int amount, Color color) {
    amount_ = amount;
    color_ = color;
    age_ = 0;
    Write();
}

bool FloatingNumber::Add(int amount) {
    if (age_ > _mergeTime) return false;
    amount_ = Amounts::Add(amount_, amount);
    age_ = 0;
    Write();
    return true;
}

void FloatingNumber::Write() {
    Text* text = _text.Get();
    if (!text) return;
    // Zero shows as "+0". The amount is widened before negation because the lowest int has no
    // positive counterpart in 32 bits.
    text->SetText((amount_ < 0 ? "-" : "+") +
                  AmountText(amount_ < 0 ? -static_cast<std::int64_t>(amount_) : amount_));
    text->color = color_;
}

void FloatingNumber::Update() {
    const float dt = GetWorld().GetClock().DeltaTime();
    age_ += dt;
    Transform& t = GetTransform();
    t.SetPosition(t.Position() + Vector3(0, _rise * dt, 0));
    if (Text* text = _text.Get()) {
        // Full for the first half of its life, then fading out.
        const float life = std::max(_lifetime, 1e-3f);
        // With a lifetime of 0.9, age 0.45 gives 1, age 0.675 gives 0.5 and age 0.9 gives 0.
        const float fade = std::clamp(2 * (1 - age_ / life), 0.0f, 1.0f);
        // Scales the alpha passed to Show, not the text's current one, so the fade does not
        // compound from frame to frame.
        text->color.a = color_.a * fade;
    }
    if (age_ >= _lifetime) GetWorld().Destroy(&Owner());
}

void FloatingNumber::Bind(Engine::TypeBuilder<FloatingNumber>& b) {
    b.Field("_text", &FloatingNumber::_text)
        .Field("_rise", &FloatingNumber::_rise)
        .Field("_lifetime", &FloatingNumber::_lifetime)
        .Field("_mergeTime", &FloatingNumber::_mergeTime);
}
