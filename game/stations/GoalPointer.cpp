/*
 * Picks one goal a frame and, while it is out of view, holds a marker at the screen edge in its
 * direction. Update asks Current for the goal, passes its text to the goal line and gives the
 * position to Place; when there is nothing to point at, Hide puts the marker away. An affordable
 * coach comes before a table, and a table before the nearest unlock spot. The choice is made
 * afresh each frame, so a goal drops out as soon as it is bought or no longer affordable.
 */
#include "game/stations/GoalPointer.h"

#include "game/core/SaveManager.h"
#include "game/core/StateManager.h"
#include "game/liveops/ArrowTuto.h"
#include "game/liveops/GoalLine.h"
#include "game/liveops/TutoManager.h"
#include "game/player/Player.h"
#include "game/stations/PriceLabel.h"
#include "game/stations/StageCoachStation.h"
#include "game/stations/TechnologyTable.h"
#include "game/stations/UnlockScript.h"

#include "platform/camera/Camera.h"
#include "platform/physics/Collider.h"
#include "platform/reflection/Reflection.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace Engine;

void GoalPointer::Bind(TypeBuilder<GoalPointer>& b) {
    b.Field("_marker", &GoalPointer::_marker)
        .Field("_picture", &GoalPointer::_picture)
        .Field("_arrow", &GoalPointer::_arrow)
        .Field("_margin", &GoalPointer::_margin)
        .AtLeast(0)
        .Field("_coachGoal", &GoalPointer::_coachGoal)
        .Field("_tableGoal", &GoalPointer::_tableGoal)
        .Field("_spotGoal", &GoalPointer::_spotGoal)
        .Field("_earnGoal", &GoalPointer::_earnGoal)
        .Field("_goldGoal", &GoalPointer::_goldGoal)
        .Field("_jewelryGoal", &GoalPointer::_jewelryGoal);
}

namespace {
// A price of 0 or less leaves nothing to pay and is no goal; a store equal to the price is enough.
bool Holds(CurrencyType type, int price) {
    return price > 0 && SaveManager::Instance()->GetPlayerCurrency(type) >= price;
}

// Objects of a scene being unloaded can still be active, and the marker must not lead to a place
// about to vanish.
bool Live(const Component& c) {
    const Scene* scene = c.Owner().GetScene();
    return c.Owner().ActiveInHierarchy() && !(scene && scene->IsUnloading());
}
} // namespace

std::optional<GoalPointer::Goal> GoalPointer::Current() const {
    World& world = GetWorld();
    TutoManager* tuto = TutoManager::Instance();
    if (tuto && !tuto->_alreadyLaunch) {
        // This goal has no text, which is never shown: Update leaves the goal line alone until
        // _alreadyLaunch is set.
        for (ArrowTuto* arrow : world.FindAll<ArrowTuto>())
            if (!arrow->_target.empty()) return Goal{arrow->GetTransform().Position(), std::nullopt, {}};
        return std::nullopt;
    }
    for (StageCoachStation* coach : world.FindAll<StageCoachStation>())
        if (Live(*coach) && !coach->_nextLevel && Holds(coach->_stageCoachData._currencyType, coach->_currentPrice))
            return Goal{coach->GetTransform().Position(), coach->_stageCoachData._currencyType, _coachGoal};
    for (TechnologyTable* table : world.FindAll<TechnologyTable>()) {
        if (!Live(*table) || !table->OnSale()) continue;
        const CurrencyType type = table->_levelData[static_cast<std::size_t>(table->_currentLevel)]._currencyType;
        if (Holds(type, table->_currentPrice)) return Goal{table->GetTransform().Position(), type, _tableGoal};
    }
    const Player* player = Player::Instance();
    const Vector3 from = player ? player->GetTransform().Position() : Vector3(0);
    std::optional<Goal> nearest;
    float best = std::numeric_limits<float>::max();
    // Unlike the coach and the table, where the first match wins, spots are compared by distance,
    // and a tie keeps the earlier one. Without a player, distances run from the world origin.
    for (UnlockScript* spot : world.FindAll<UnlockScript>()) {
        if (!Live(*spot) || spot->_unlock) continue;
        const Collider* c = spot->Owner().GetComponent<Collider>();
        if (c && !c->Enabled()) continue; // behind a player level
        if (!Holds(spot->_unlockData._currencyType, spot->_currentPrice)) continue;
        const float d = glm::length(spot->GetTransform().Position() - from);
        if (d < best) {
            best = d;
            nearest = Goal{spot->GetTransform().Position(), spot->_unlockData._currencyType, _spotGoal};
        }
    }
    return nearest;
}

// The first live table on sale decides the line, by the currency it asks for; an empty gold or
// jewelry text falls back to _earnGoal.
const std::string& GoalPointer::EarnGoal() const {
    for (TechnologyTable* table : GetWorld().FindAll<TechnologyTable>()) {
        if (!Live(*table) || !table->OnSale()) continue;
        switch (table->_levelData[static_cast<std::size_t>(table->_currentLevel)]._currencyType) {
        case CurrencyType::GOLD: return _goldGoal.empty() ? _earnGoal : _goldGoal;
        case CurrencyType::JEWELRY: return _jewelryGoal.empty() ? _earnGoal : _jewelryGoal;
        default: return _earnGoal;
        }
    }
    return _earnGoal;
}

void GoalPointer::Update() {
    const StateManager* states = StateManager::Instance();
    if (!states || states->CurrentState != GameState::GAME) return Hide();
    // A mini-game has its own camera and hints.
    if (const Player* player = Player::Instance(); player && player->miniGame) return Hide();
    // Found before any hiding for lack of a goal, because the goal line needs a text in that case
    // too.
    const std::optional<Goal> goal = Current();
    TutoManager* tuto = TutoManager::Instance();
    // The goal line is location 0's.
    if (tuto && tuto->_alreadyLaunch && SaveManager::Instance()->GetLevel() == 0)
        if (GoalLine* line = GoalLine::Of(GetWorld())) {
            const std::string& text = goal ? goal->text : EarnGoal();
            if (line->Goal() != text) line->SetGoal(text);
        }
    if (!goal) return Hide();
    Place(*goal);
}

// Works in screen pixels. On a 1080 by 1920 screen with a margin of 100 and scale 1, a goal at
// (1640, 1260) lies (1100, 300) from the centre. The x limit is 440 / 1100 = 0.4 and the y limit
// 860 / 300, about 2.87; the smaller one puts the marker at (980, 1080), with the arrow ">".
void GoalPointer::Place(const Goal& goal) {
    RectTransform* marker = _marker.Get();
    const Camera* camera = Camera::Main();
    if (!marker || !camera) return Hide();
    const Screen& screen = GetWorld().GetScreen();
    const Vector2 size(static_cast<float>(screen.width), static_cast<float>(screen.height));
    Vector3 p = camera->WorldToScreenPoint(goal.position);
    const Vector2 centre = size * 0.5f;
    Vector2 at(p.x, p.y);
    if (p.z < 0) at = centre - (at - centre); // behind the camera: the other way
    const bool onScreen = p.z > 0 && at.x >= 0 && at.y >= 0 && at.x <= size.x && at.y <= size.y;
    if (onScreen) return Hide();
    const Canvas* canvas = Owner().GetComponentInParent<Canvas>();
    const float scale = canvas && canvas->ScaleFactor() > 0 ? canvas->ScaleFactor() : 1.0f;
    const float margin = _margin * scale;
    // Along the line from the screen's centre towards the goal, up to the margin inside the edge.
    Vector2 dir = at - centre;
    // A goal projected onto the centre gives no direction, so up is used. Below, 1e9 means that an
    // axis with almost no offset sets no limit.
    if (glm::length(dir) < 1e-3f) dir = {0, 1};
    const float kx = std::abs(dir.x) > 1e-3f ? (centre.x - margin) / std::abs(dir.x) : 1e9f;
    const float ky = std::abs(dir.y) > 1e-3f ? (centre.y - margin) / std::abs(dir.y) : 1e9f;
    const Vector2 edge = centre + dir * std::min(kx, ky);
    // Anchored positions are in canvas units, so the pixels are divided by the scale that
    // multiplied the margin.
    marker->SetAnchoredPosition(edge / scale);
    if (Text* arrow = _arrow.Get()) {
        // Compares the offsets as shares of width and height, cross-multiplied to avoid dividing.
        const bool sideways = std::abs(dir.x) * size.y > std::abs(dir.y) * size.x;
        arrow->SetText(sideways ? (dir.x > 0 ? ">" : "<") : (dir.y > 0 ? "^" : "v"));
    }
    if (Image* picture = _picture.Get()) {
        picture->sprite = goal.currency ? PriceLabel::SpriteOf(GetWorld(), *goal.currency) : nullptr;
        picture->SetEnabled(goal.currency.has_value());
    }
    if (!marker->Owner().ActiveSelf()) marker->Owner().SetActive(true);
    pointing_ = true;
}

// Can run every frame: the marker is switched only if still active, and pointing_ is cleared even
// without one.
void GoalPointer::Hide() {
    pointing_ = false;
    if (RectTransform* marker = _marker.Get())
        if (marker->Owner().ActiveSelf()) marker->Owner().SetActive(false);
}
