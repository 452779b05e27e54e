#include "game/stations/ConvertZone.h"

#include "game/core/AmountText.h"
#include "game/core/SaveManager.h"
#include "game/player/Haptic.h"
#include "game/player/Player.h"
#include "game/player/Ressource.h"
#include "game/stations/ZoneVisits.h"

#include "platform/base/Log.h"
#include "platform/physics/Collider.h"
#include "platform/reflection/Reflection.h"
#include "platform/resources/ObjectTemplate.h"
#include "platform/runtime/SceneObject.h"
#include "platform/scene/FieldChecks.h"
#include "platform/ui/Text.h"

using namespace Engine;

void ConvertZone::Bind(TypeBuilder<ConvertZone>& b) {
    b.Field("_ressourceToConvert", &ConvertZone::_ressourceToConvert)
        .Field("_valueRequired", &ConvertZone::_valueRequired)
        .AtLeast(0)
        .Field("_convertText", &ConvertZone::_convertText)
        .Field("_nbRessourceToPlayer", &ConvertZone::_nbRessourceToPlayer)
        .AtMost(ResourceDrop::kMostPieces)
        .Field("_newValueText", &ConvertZone::_newValueText)
        .Field("_convertTime", &ConvertZone::_convertTime)
        .Field("_xPlacementLimit", &ConvertZone::_xPlacementLimit)
        .Field("_zPlacementLimit", &ConvertZone::_zPlacementLimit)
        .Field("ConvertRessourceTemplate", &ConvertZone::ConvertRessourceTemplate)
        .Required()
        .Field("_defaultSpawn", &ConvertZone::_defaultSpawn)
        .Field("_maxLoosePieces", &ConvertZone::_maxLoosePieces);
}

void ConvertZone::Start() {
    if (Text* t = _convertText.Get()) t->SetText(AmountText(_valueRequired));
    if (Text* t = _newValueText.Get()) t->SetText(AmountText(_nbRessourceToPlayer));
    // A negative amount would hand the resource out with the pieces, a missing piece take it for
    // nothing; scene data with either is refused when it is read.
    refused_ = !CheckDeclaredFields(*this, "the zone converts nothing");
    ZoneVisits::Subscribe(*this);
}

void ConvertZone::OnDestroy() {
    drop_.Cancel();
}

void ConvertZone::OnTriggerEnter(Collider& other) {
    // Entered comes first in the condition so that the visit is handled even when the zone is
    // refused.
    if (ZoneVisits::Entered(*this, other, _playerEnter) && !refused_)
        converting_ = StartRoutine(Convert(), "converting");
}

void ConvertZone::OnTriggerExit(Collider& other) {
    // A wait under way is abandoned; pieces already in the air still land.
    if (ZoneVisits::Left(*this, other, _playerEnter)) StopRoutine(converting_);
}

Routine ConvertZone::Convert() {
    while (_playerEnter) {
        co_await WaitForSeconds(_convertTime);
        if (!drop_.HasRoom(_maxLoosePieces)) continue; // the pile is full: nothing paid, nothing thrown
        SaveManager* save = SaveManager::Instance();
        const int c = save->GetPlayerCurrency(_ressourceToConvert);
        if (c < _valueRequired) co_return; // stalled until the player comes back
        GameHaptic(GetWorld(), HapticType::MediumImpact);
        save->SetPlayerCurrency(_ressourceToConvert, c - _valueRequired);
        if (Player* player = Player::Instance(); player && _valueRequired > 0) {
            PlayerStacks& stacks = player->Stacks();
            // Stored dirt is shown as pans, one a unit: the pans paid leave the pan stack, or they
            // would stay shown and keep the river from filling the plate.
            if (_ressourceToConvert == CurrencyType::DIRT)
                for (int i = 0; i < _valueRequired && stacks.panStackCount() > 0; ++i)
                    stacks.RemovePanFromStack();
            else if (_ressourceToConvert != CurrencyType::MONEY)
                stacks.RemoveCurrencyFromStack(_ressourceToConvert, _valueRequired);
        }
        const SceneObject* spawn = _defaultSpawn.Get();
        const Vector3 from = spawn ? spawn->GetTransform().Position() : GetTransform().Position();
        for (int i = 0; i < _nbRessourceToPlayer; ++i) {
            SceneObject* piece = drop_.Drop(*this, *ConvertRessourceTemplate, from, _xPlacementLimit,
                                            _zPlacementLimit, 0, [this](SceneObject& p) {
                                                // The piece lies in the location: it goes when the
                                                // location does, and gives itself back then.
                                                p.SetParent(&Owner());
                                                if (Ressource* r = p.GetComponent<Ressource>()) r->SetRessource();
                                            });
            // Paid for in this frame: owed to the player until taken.
            if (Ressource* r = piece ? piece->GetComponent<Ressource>() : nullptr) r->SetOwed();
        }
        ++conversions_;
        GameHaptic(GetWorld(), HapticType::HeavyImpact);
    }
}
