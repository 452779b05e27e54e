/*
 * Keeps two amounts of dirt and pushes each change straight to what displays it: the load to the
 * in-game view's gauge, the plate to its meshes' blend shape. A missing view, plate or mesh is
 * skipped and the number is still stored.
 */
#include "game/player/PlayerDirt.h"

#include "game/flow/GameManager.h"
#include "game/flow/InGame.h"

#include "platform/render/MeshRenderer.h"
#include "platform/runtime/SceneObject.h"

#include <algorithm>

using namespace Engine;

Menus::InGame* PlayerDirt::View() const {
    // A player made from a template knows no scene object: the game manager's view is the one.
    if (Menus::InGame* view = _igView.Get()) return view;
    const GameManager* game = GameManager::Instance();
    return game ? game->GetIGMenu() : nullptr;
}

void PlayerDirt::setDirtValue(float value) {
    // Only the top is limited here: 130 is stored as 100.
    dirtValue_ = std::min(value, kFull);
    if (Menus::InGame* view = View()) view->UpdateDirtGauge(dirtValue_);
}

void PlayerDirt::setDirtPlate(float value) {
    // Only the bottom is limited here: -5 is stored as 0.
    dirtPlate_ = std::max(value, 0.0f);
    for (const auto& mesh : _mesh)
        if (MeshRenderer* m = mesh.Get()) m->SetBlendShapeWeight(0, dirtPlate_);
}

void PlayerDirt::ShowGauge(bool shown) const {
    if (Menus::InGame* view = View()) view->SetDirtGauge(shown);
}

void PlayerDirt::ShowPlate(bool shown) const {
    if (SceneObject* plate = _plate.Get()) plate->SetActive(shown);
}

void PlayerDirt::Reset() {
    setDirtPlate(kFull);
    setDirtValue(0);
    ShowPlate(false);
    ShowGauge(false);
}
