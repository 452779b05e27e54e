#include "game/goldchain/SieveMiniGame.h"

#include "game/core/Amounts.h"
#include "game/core/SaveManager.h"
#include "game/core/SoundManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/InGame.h"
#include "game/flow/NeedsLabel.h"
#include "game/goldchain/MiniGameDrag.h"
#include "game/goldchain/Sieve.h"
#include "game/liveops/CustomEventManager.h"
#include "game/liveops/TutoManager.h"
#include "game/player/Haptic.h"
#include "game/player/Player.h"

#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Collider.h"
#include "platform/reflection/Reflection.h"
#include "platform/scene/FieldChecks.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/World.h"

#include <algorithm>

using namespace Engine;

void SieveMiniGame::Bind(TypeBuilder<SieveMiniGame>& b) {
    b.Field("_defaultSieveTransform", &SieveMiniGame::_defaultSieveTransform)
        .Field("_sieveTransform", &SieveMiniGame::_sieveTransform)
        .Field("_sieveWater", &SieveMiniGame::_sieveWater)
        .Field("_EndFeedback", &SieveMiniGame::_EndFeedback)
        .Field("_nuggetList", &SieveMiniGame::_nuggetList)
        .Field("_minigame", &SieveMiniGame::_minigame)
        .Field("_xPlacementLimit", &SieveMiniGame::_xPlacementLimit)
        .Field("_zPlacementLimit", &SieveMiniGame::_zPlacementLimit)
        .Field("_nuggetTemplate", &SieveMiniGame::_nuggetTemplate)
        .Required()
        .Field("_defaultSpawn", &SieveMiniGame::_defaultSpawn)
        .Field("_viewAnchor", &SieveMiniGame::_viewAnchor)
        .Method("ExitSieveMiniGame", &SieveMiniGame::ExitSieveMiniGame)
        .Method("ResetSieve", &SieveMiniGame::ResetSieve);
}

void SieveMiniGame::Start() {
    playerHisHere = false;
    // Without its sieve a run could never finish, and without its reward it would pay nothing.
    const Sieve* sieve = _minigame.Get();
    // The values are declared with the fields (scene data breaking one is refused when it is read);
    // the objects it names are only known once the scene is built.
    usable_ = UsableSceneData(*this, {Unset("_sieveTransform", _sieveTransform.Get() != nullptr),
                                      Unset("_minigame", sieve != nullptr)}) &&
              CheckDeclaredFields(*this, "the station starts no run") &&
              CheckDeclaredFields(*_minigame.Get(), "the station starts no run");
    _nuggetListBuffer = _nuggetList;
    if (_nuggetList.empty())
        Debug::LogWarning("SieveMiniGame " + Owner().Path() +
                          ": _nuggetList is empty; each river load pays 1");
    release_.Listen(*this, [this] { OnRelease(); });
    ResetSieve();
    if (SceneObject* sieve = _sieveTransform.Get()) sieve->SetActive(false);
    if (ParticleSystem* water = _sieveWater.Get()) water->Stop();
    if (GameManager* game = GameManager::Instance()) {
        _igView.Reset(game->GetIGMenu());
        game->SetSieveGame(this);
    }
}

void SieveMiniGame::OnDestroy() {
    drop_.Cancel();
    if (running_) SoundManager::Stop(SoundId::WATER);
    // A run that never reached its exit gives its pan back.
    if (heldPan_)
        if (SaveManager* save = SaveManager::Instance()) save->ReturnOwed(CurrencyType::DIRT, 1);
    heldPan_ = false;
}

void SieveMiniGame::OnTriggerEnter(Collider& other) {
    if (!IsFreePlayer(other)) return;
    if (TutoManager* tuto = TutoManager::Instance(); tuto && tuto->IsOpenAt(2)) tuto->EnterSieveGame();
    playerHisHere = true;
    ShowNeedsIfEmpty();
}

void SieveMiniGame::OnTriggerExit(Collider& other) {
    if (!IsPlayer(other)) return;
    playerHisHere = false;
    NeedsLabel::Hide(Owner());
}

bool SieveMiniGame::ShowNeedsIfEmpty() {
    Player* player = Player::Instance();
    const bool pan = player->Stacks().panStackCount() > 0 &&
                     SaveManager::Instance()->GetPlayerCurrency(CurrencyType::DIRT) > 0;
    const bool empty = !pan && !(player->Dirt().dirtValue() > 0);
    if (empty)
        NeedsLabel::Show(Owner(), CurrencyType::DIRT, 0);
    else
        NeedsLabel::Hide(Owner());
    return empty;
}

void SieveMiniGame::OnRelease() {
    if (!playerHisHere || !usable_) return;
    if (ShowNeedsIfEmpty()) return;
    Player* player = Player::Instance();
    SaveManager* save = SaveManager::Instance();
    bool usedPan = false;
    // A pan counts only while the store holds one: the stack may show a pan whose dirt a convert
    // zone has already taken.
    const int storedDirt = save->GetPlayerCurrency(CurrencyType::DIRT);
    if (player->Stacks().panStackCount() > 0 && storedDirt > 0) {
        player->Stacks().RemovePanFromStack();
        // In the sieve for the run: owed back until the run pays its nuggets.
        save->SetPlayerCurrency(CurrencyType::DIRT, storedDirt - 1);
        save->Owe(CurrencyType::DIRT, 1);
        heldPan_ = true;
        player->Dirt().setDirtValue(100);
        player->Dirt().setDirtPlate(0);
        usedPan = true;
    }
    if (!(player->Dirt().dirtValue() > 0)) return;
    if (TutoManager* tuto = TutoManager::Instance(); tuto && tuto->IsOpenAt(3)) {
        tuto->SetSwerveTuto(true);
        tuto->DisableGameUI();
    }
    if (CustomEventManager* events = CustomEventManager::Instance()) {
        events->SetFinishedDigMiniGame();
        events->SetStartSieveMiniGame();
    }
    // The HUD's exit button reaches the station that runs, whichever registered last.
    if (GameManager* game = GameManager::Instance()) game->SetSieveGame(this);
    running_ = true;
    playerHisHere = false;
    EnterMiniGame("SievingCamera", _viewAnchor.Get());
    _currentGoldNugget = usedPan ? kPanReward : nbNugget();
    if (SceneObject* sieve = _sieveTransform.Get()) sieve->SetActive(true);
    if (Sieve* sieve = _minigame.Get()) sieve->Init(_currentGoldNugget, this, player->Dirt().dirtPlate());
    if (ParticleSystem* water = _sieveWater.Get()) water->Play();
    SoundManager::Play(SoundId::WATER);
}

int SieveMiniGame::nbNugget() {
    if (_nuggetListBuffer.empty()) _nuggetListBuffer = _nuggetList;
    if (_nuggetListBuffer.empty()) return 1; // a scene without a deck: the least a run pays
    const int index = Random::Range(0, static_cast<int>(_nuggetListBuffer.size()));
    const int card = _nuggetListBuffer[static_cast<std::size_t>(index)];
    _nuggetListBuffer.erase(_nuggetListBuffer.begin() + index);
    const Player* player = Player::Instance();
    // Multiplied before dividing, so a whole result is not lost to rounding (70% of 10 is 7). In
    // double and held below the int limit: a card or a count at the top must not wrap.
    const double sum = static_cast<double>(card) + player->highlightNugget;
    const double scaled = static_cast<double>(player->Dirt().dirtValue()) * sum / 100;
    if (!(scaled < Amounts::kMost)) return Amounts::kMost;
    return std::max(1, static_cast<int>(scaled));
}

void SieveMiniGame::ResetSieve() {
    PlaceAtRest(_sieveTransform.Get(), _defaultSieveTransform.Get());
}

void SieveMiniGame::MiniGameFinished() {
    if (ParticleSystem* water = _sieveWater.Get()) water->Stop();
    SoundManager::Stop(SoundId::WATER);
    if (ParticleSystem* burst = _EndFeedback.Get()) burst->Play();
    if (CustomEventManager* events = CustomEventManager::Instance()) events->SetFinishedSieveMiniGame();
    GameHaptic(GetWorld(), HapticType::Success);
    if (Menus::InGame* view = _igView.Get()) view->SetSievingMiniGameExitButton(true, _currentGoldNugget);
}

void SieveMiniGame::ExitSieveMiniGame() {
    Player* player = Player::Instance();
    // Only this station's own run is left here: another station's panel never pays this one's reward.
    if (!player || !player->miniGame || !running_) return;
    running_ = false;
    if (heldPan_) SaveManager::Instance()->ReleaseOwed(CurrencyType::DIRT, 1);
    heldPan_ = false;
    if (TutoManager* tuto = TutoManager::Instance(); tuto && tuto->IsOpenAt(3)) tuto->SetMoveTablePos();
    ThrowReward(drop_, *this, _nuggetTemplate, _defaultSpawn.Get(), _currentGoldNugget, _xPlacementLimit,
                _zPlacementLimit);
    LeaveMiniGame();
    player->highlightNugget = 0;
    if (ParticleSystem* water = _sieveWater.Get()) water->Stop();
    SoundManager::Stop(SoundId::WATER);
    SoundManager::Play(SoundId::COLLECT);
    if (SceneObject* sieve = _sieveTransform.Get()) sieve->SetActive(false);
    if (player->Stacks().panStackCount() > 0) player->Poses().SetPanAnim(true);
}
