/*
 * Runs a nugget that ends in one of two ways, by timeout or by pickup. Both paths check and set
 * `gone_`, so the river is told once, with false for a timeout and true for a pickup.
 */
#include "game/goldchain/HighlightNugget.h"

#include "game/core/Amounts.h"
#include "game/core/FXManager.h"
#include "game/core/SoundManager.h"
#include "game/goldchain/River.h"
#include "game/player/Haptic.h"
#include "game/player/Player.h"

#include "platform/physics/Collider.h"
#include "platform/reflection/Reflection.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/World.h"

using namespace Engine;

void HighlightNugget::Bind(TypeBuilder<HighlightNugget>& b) {
    b.Field("_removeTimer", &HighlightNugget::_removeTimer).Field("_dirtValue", &HighlightNugget::_dirtValue);
}

void HighlightNugget::Init(River* script) {
    _riverScript.Reset(script);
    // The lambda captures nothing and takes its data as parameters: those are copied into the
    // coroutine's frame, while captures would die with the temporary lambda at the first wait.
    StartRoutine(
        [](HighlightNugget* self, double lifetime) -> Routine {
            co_await WaitForSeconds(lifetime);
            if (self->gone_) co_return;
            self->gone_ = true;
            if (River* river = self->_riverScript.Get()) river->GenerateNewNugget(false);
            self->GetWorld().Destroy(&self->Owner());
        }(this, _removeTimer.value()),
        "nugget lifetime");
}

void HighlightNugget::OnTriggerEnter(Collider& other) {
    if (gone_ || !other.Owner().CompareTag(River::kPlayerTag)) return;
    Player* player = Player::Instance();
    // Full dirt or a stacked pan blocks the pickup, and the nugget stays until its lifetime ends.
    // Dirt of 95 still passes, handing 105 to the setter with the default value of 10.
    if (!player || player->Dirt().dirtValue() >= 100 || player->Stacks().panStackCount() > 0) return;
    gone_ = true;
    player->highlightNugget = Amounts::Add(player->highlightNugget, 1);
    if (FXManager* fx = FXManager::Instance())
        fx->CreateParticleGo(ParticleGoId::GOLDPICK, GetTransform().Position(), true);
    SoundManager::Play(SoundId::PICKUP);
    player->Dirt().setDirtValue(player->Dirt().dirtValue() + static_cast<float>(_dirtValue));
    GameHaptic(GetWorld(), HapticType::MediumImpact);
    if (River* river = _riverScript.Get()) river->GenerateNewNugget(true);
    GetWorld().Destroy(&Owner());
}
