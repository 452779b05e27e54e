/*
 * Runs two loops that share only the component. The trigger callbacks open and close a visit
 * through `_playerEnter`, and during it Update turns walking time into dirt on the player.
 * Separately, Start, ResetRiver and GenerateNewNugget decide how many nuggets are due and hand the
 * number to SpawnAfter, whose routine calls SpawnOne for each. `_nuggetPoolBuffer` goes down when
 * a replacement is asked for and up again when it spawns.
 */
#include "game/goldchain/River.h"

#include "game/goldchain/HighlightNugget.h"
#include "game/liveops/CustomEventManager.h"
#include "game/liveops/TutoManager.h"
#include "game/player/Haptic.h"
#include "game/player/Player.h"
#include "game/player/PlayerController.h"

#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/reflection/Reflection.h"
#include "platform/scene/FieldChecks.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/World.h"

#include <algorithm>

using namespace Engine;

// The limit declared here on `_nuggetsPool` is what CheckDeclaredFields tests in Start.
void River::Bind(TypeBuilder<River>& b) {
    b.Field("_gainValue", &River::_gainValue)
        .Field("_riverTimer", &River::_riverTimer)
        .Field("_riverForcePush", &River::_riverForcePush)
        .Field("_xlimitNuggetGeneration", &River::_xlimitNuggetGeneration)
        .Field("_zlimitNuggetGeneration", &River::_zlimitNuggetGeneration)
        .Field("_nuggetTemplate", &River::_nuggetTemplate)
        .Field("_nuggetsPool", &River::_nuggetsPool)
        .AtMost(kMostNuggets)
        .Field("_spawnTimer", &River::_spawnTimer)
        .Method("GenerateNewNugget", &River::GenerateNewNugget, {"_value"})
        .Method("ResetRiver", &River::ResetRiver);
}

void River::Start() {
    if (!_nuggetTemplate && _nuggetsPool > 0)
        Debug::LogError(Owner().Path() + ": _nuggetTemplate is not set; the river shows no nuggets");
    // A pool past the limit (scene data with one is refused when it is read) keeps none.
    if (!CheckDeclaredFields(*this, "the river keeps no nuggets")) _nuggetsPool = 0;
    // The first frame's nuggets: the live count starts from nothing once they are scheduled.
    const int first = std::max(_nuggetsPool, 0);
    // SpawnOne does the counting, so with the default pool the value climbs from 0 to 5 as the
    // first batch appears.
    _nuggetPoolBuffer = 0;
    SpawnAfter(0, first);
}

// With a pool and a count of 5, the loop steps the count through 4, 3, 2, 1 and 0, each below 5,
// so five spawns are scheduled and bring it back to 5. No nugget is destroyed here.
void River::ResetRiver() {
    int count = 0;
    for (int i = 0; i < _nuggetsPool; ++i)
        if (--_nuggetPoolBuffer < _nuggetsPool) ++count;
    SpawnAfter(0, count);
}

void River::GenerateNewNugget(bool _value) {
    if (--_nuggetPoolBuffer < _nuggetsPool) SpawnAfter(_value ? _spawnTimer : 0, 1);
}

void River::SpawnAfter(double seconds, int count) {
    if (count <= 0) return;
    // One routine for a whole batch: a routine per nugget makes a large pool slow to schedule.
    StartRoutine(
        [](River* self, double wait, int n) -> Routine {
            // The river, the wait and the number come in as parameters because a coroutine keeps
            // those in its own frame. Captures would live in the lambda object, a temporary that
            // is gone before the wait ends.
            co_await WaitForSeconds(wait);
            for (int i = 0; i < n; ++i)
                self->SpawnOne();
        }(this, seconds, count),
        "spawn nugget");
}

void River::SpawnOne() {
    // Counted before the template and the new object are checked, so the decrement made when the
    // spawn was requested is balanced even if no nugget appears.
    ++_nuggetPoolBuffer;
    const float x = Random::Range(-_xlimitNuggetGeneration, _xlimitNuggetGeneration);
    const float z = Random::Range(-_zlimitNuggetGeneration, _zlimitNuggetGeneration);
    if (!_nuggetTemplate) return;
    // The offsets are added in world axes, so the spawn area does not turn with the river.
    const Vector3 at = GetTransform().Position() + Vector3(x, -kBedDepth, z);
    SceneObject* nugget = GetWorld().Instantiate(*_nuggetTemplate, at, IdentityRotation(), &Owner());
    if (!nugget) return;
    if (auto* highlight = nugget->GetComponent<HighlightNugget>()) highlight->Init(this);
}

void River::OnTriggerEnter(Collider& other) {
    // The flag makes the event, the tutorial step and the speed change happen once per visit, even
    // if another collider tagged as the player enters.
    if (!other.Owner().CompareTag(kPlayerTag) || _playerEnter) return;
    Player* player = Player::Instance();
    if (!player) return;
    _playerEnter = true;
    if (CustomEventManager* events = CustomEventManager::Instance()) events->SetStartDigMiniGame();
    if (TutoManager* tuto = TutoManager::Instance(); tuto && tuto->IsOpenAt(1)) tuto->DisableRiverArrow();
    player->ChangePlayerSpeed(true);
    if (player->Stacks().panStackCount() == 0) player->SetPlayerInRiver(true);
}

void River::OnTriggerStay(Collider& other) {
    if (!other.Owner().CompareTag(kPlayerTag) || !_playerEnter) return;
    // The current pushes downstream and down; the velocity is set afresh every step.
    if (RigidBody* body = other.AttachedRigidBody())
        body->SetVelocity(Vector3(0, -1, -1) * _riverForcePush * GetWorld().GetClock().FixedDeltaTime());
}

void River::OnTriggerExit(Collider& other) {
    if (!other.Owner().CompareTag(kPlayerTag) || !_playerEnter) return;
    _playerEnter = false;
    // A new visit starts with a full wait; standing still inside the river only pauses the timer,
    // since Update returns before touching it.
    _timerBuffer = 0;
    // The pose, the plate and the gauge stay: the player leaves carrying the plate.
    if (Player* player = Player::Instance()) player->ChangePlayerSpeed(false);
}

void River::Update() {
    Player* player = Player::Instance();
    if (!_playerEnter || !player || !player->Poses().isMoving) return;
    // Tested before this frame's time is added, so a scoop comes on the frame after the timer
    // fills. With a gain of 10, a gauge at 90 gets another scoop and one at 100 gets none, though
    // the timer keeps running.
    if (_timerBuffer >= _riverTimer && player->Dirt().dirtValue() < 100 && player->Stacks().panStackCount() == 0) {
        player->Dirt().setDirtValue(player->Dirt().dirtValue() + _gainValue);
        // The plate value falls by what the gauge gains: the two run in opposite directions.
        player->Dirt().setDirtPlate(player->Dirt().dirtPlate() - _gainValue);
        _timerBuffer = 0;
        GameHaptic(GetWorld(), HapticType::LightImpact);
    }
    _timerBuffer += GetWorld().GetClock().DeltaTime();
}
