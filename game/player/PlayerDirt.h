#pragma once
// The dirt the player carries out of the river: the load (the in-game view's dirt gauge shows it)
// and what is left on the sieving plate (blend shape 0 of the plate's meshes shows it).
#include "platform/base/Object.h"

#include <vector>

namespace Engine {
class MeshRenderer;
class SceneObject;
} // namespace Engine

namespace Menus {
class InGame;
}

class PlayerDirt {
public:
    static constexpr float kFull = 100;

    // --- scene data
    Engine::Weak<Menus::InGame> _igView; // the dirt gauge
    Engine::Weak<Engine::SceneObject> _plate;
    // Meshes whose blend shape 0 shows the dirt left on the plate (0 to 100).
    std::vector<Engine::Weak<Engine::MeshRenderer>> _mesh;

    float dirtValue() const { return dirtValue_; }
    // At most 100.
    void setDirtValue(float value);
    float dirtPlate() const { return dirtPlate_; }
    // At least 0; blend shape 0 of every mesh in `_mesh` shows it.
    void setDirtPlate(float value);

    void ShowGauge(bool shown) const;
    void ShowPlate(bool shown) const;
    // An empty load, a full plate, hidden.
    void Reset();

private:
    Menus::InGame* View() const;

    float dirtValue_ = 0;
    float dirtPlate_ = kFull;
};
