#include "game/goldchain/MelteMiniGame.h"

#include "game/core/SaveManager.h"
#include "game/core/SoundManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/InGame.h"
#include "game/flow/NeedsLabel.h"
#include "game/goldchain/Melt.h"
#include "game/goldchain/MiniGameDrag.h"
#include "game/liveops/CustomEventManager.h"
#include "game/liveops/TutoManager.h"
#include "game/player/Haptic.h"
#include "game/player/Player.h"

#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Collider.h"
#include "platform/reflection/Reflection.h"
#include "platform/scene/FieldChecks.h"
#include "platform/runtime/SceneObject.h"

#include <algorithm>

using namespace Engine;

void MelteMiniGame::Bind(TypeBuilder<MelteMiniGame>& b) {
    b.Field("_defaultMeltTransform", &MelteMiniGame::_defaultMeltTransform)
        .Field("_meltTransform", &MelteMiniGame::_meltTransform)
        .Field("_meltFire", &MelteMiniGame::_meltFire)
        .Field("_EndFeedback", &MelteMiniGame::_EndFeedback)
        .Field("_melt", &MelteMiniGame::_melt)
        .Field("_nuggetRequired", &MelteMiniGame::_nuggetRequired)
        .AtLeast(0)
        .Field("_xPlacementLimit", &MelteMiniGame::_xPlacementLimit)
        .Field("_zPlacementLimit", &MelteMiniGame::_zPlacementLimit)
        .Field("_goldTemplate", &MelteMiniGame::_goldTemplate)
        .Required()
        .Field("_goldBarCreate", &MelteMiniGame::_goldBarCreate)
        .AtMost(ResourceDrop::kMostPieces)
        .Field("_defaultSpawn", &MelteMiniGame::_defaultSpawn)
        .Field("_viewAnchor", &MelteMiniGame::_viewAnchor)
        .Method("ExitMeltMiniGame", &MelteMiniGame::ExitMeltMiniGame)
        .Method("ResetMelt", &MelteMiniGame::ResetMelt);
}

void MelteMiniGame::Start() {
    playerHisHere = false;
    // Without its crucible a run could never finish; without its reward, or at a negative price, it
    // would take the wrong amount of nuggets.
    const Melt* melt = _melt.Get();
    // The values are declared with the fields (scene data breaking one is refused when it is read);
    // the objects it names are only known once the scene is built.
    usable_ = UsableSceneData(*this, {Unset("_meltTransform", _meltTransform.Get() != nullptr),
                                      Unset("_melt", melt != nullptr)}) &&
              CheckDeclaredFields(*this, "the station starts no run") &&
              CheckDeclaredFields(*_melt.Get(), "the station starts no run");
    release_.Listen(*this, [this] { OnRelease(); });
    ResetMelt();
    if (SceneObject* crucible = _meltTransform.Get()) crucible->SetActive(false);
    if (ParticleSystem* fire = _meltFire.Get()) fire->Stop();
    if (GameManager* game = GameManager::Instance()) {
        _igView.Reset(game->GetIGMenu());
        game->SetMeltMiniGame(this);
    }
}

void MelteMiniGame::OnDestroy() {
    drop_.Cancel();
    if (running_) SoundManager::Stop(SoundId::FIRE);
    // A finished melt whose bars were never thrown: its nuggets go back.
    if (heldNuggets_ > 0)
        if (SaveManager* save = SaveManager::Instance()) save->ReturnOwed(CurrencyType::NUGGET, heldNuggets_);
    heldNuggets_ = 0;
}

void MelteMiniGame::OnTriggerEnter(Collider& other) {
    if (!IsFreePlayer(other)) return;
    playerHisHere = true;
    if (SaveManager::Instance()->GetPlayerCurrency(CurrencyType::NUGGET) < _nuggetRequired)
        NeedsLabel::Show(Owner(), CurrencyType::NUGGET, _nuggetRequired);
}

void MelteMiniGame::OnTriggerExit(Collider& other) {
    if (!IsPlayer(other)) return;
    playerHisHere = false;
    NeedsLabel::Hide(Owner());
}

void MelteMiniGame::OnRelease() {
    if (!playerHisHere || !usable_) return;
    if (SaveManager::Instance()->GetPlayerCurrency(CurrencyType::NUGGET) < _nuggetRequired) {
        NeedsLabel::Show(Owner(), CurrencyType::NUGGET, _nuggetRequired);
        return;
    }
    NeedsLabel::Hide(Owner());
    if (TutoManager* tuto = TutoManager::Instance(); tuto && tuto->IsOpenAt(3)) tuto->SetSwerveTuto(true);
    if (CustomEventManager* events = CustomEventManager::Instance()) events->SetStartMeltMiniGame();
    if (ParticleSystem* fire = _meltFire.Get()) fire->Play();
    SoundManager::Play(SoundId::FIRE);
    // The HUD's exit button reaches the station that runs, whichever registered last.
    if (GameManager* game = GameManager::Instance()) game->SetMeltMiniGame(this);
    running_ = true;
    playerHisHere = false;
    EnterMiniGame("MeltCamera", _viewAnchor.Get());
    if (SceneObject* crucible = _meltTransform.Get()) crucible->SetActive(true);
    if (Melt* melt = _melt.Get()) melt->Init(this);
}

void MelteMiniGame::ResetMelt() {
    PlaceAtRest(_meltTransform.Get(), _defaultMeltTransform.Get());
}

void MelteMiniGame::MiniGameFinished() {
    if (ParticleSystem* burst = _EndFeedback.Get()) burst->Play();
    if (ParticleSystem* fire = _meltFire.Get()) fire->Stop();
    SoundManager::Stop(SoundId::FIRE);
    if (CustomEventManager* events = CustomEventManager::Instance()) events->SetFinishedMeltMiniGame();
    GameHaptic(GetWorld(), HapticType::Success);
    SaveManager* save = SaveManager::Instance();
    // Checked at the start and spent by nothing since; still, the store never goes below 0. The
    // crucible holds what it took, owed to the player, until the exit throws the bars.
    const int stored = save->GetPlayerCurrency(CurrencyType::NUGGET);
    const int taken = std::min(stored, std::max(0, _nuggetRequired));
    save->SetPlayerCurrency(CurrencyType::NUGGET, stored - taken);
    save->Owe(CurrencyType::NUGGET, taken);
    heldNuggets_ += taken;
    Player::Instance()->Stacks().RemoveCurrencyFromStack(CurrencyType::NUGGET, _nuggetRequired);
    if (Menus::InGame* view = _igView.Get()) view->SetMeltingMiniGameExitButton(true);
}

void MelteMiniGame::ExitMeltMiniGame() {
    Player* player = Player::Instance();
    // Only this station's own run is left here.
    if (!player || !player->miniGame || !running_) return;
    running_ = false;
    // The nuggets become the bars, owed in their turn until the player takes them.
    SaveManager::Instance()->ReleaseOwed(CurrencyType::NUGGET, heldNuggets_);
    heldNuggets_ = 0;
    ThrowReward(drop_, *this, _goldTemplate, _defaultSpawn.Get(), _goldBarCreate, _xPlacementLimit,
                _zPlacementLimit);
    LeaveMiniGame();
    SoundManager::Stop(SoundId::FIRE);
    SoundManager::Play(SoundId::COLLECT);
    if (SceneObject* crucible = _meltTransform.Get()) crucible->SetActive(false);
    if (player->Stacks().panStackCount() > 0) player->Poses().SetPanAnim(true);
}
