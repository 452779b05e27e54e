#pragma once
// One line of goal text over the play view ("Walk into the river"): the tutorial writes it at each of
// its moments, and after the tutorial the pointer to the next goal does. It shows only in play, and
// only in location 0, the first location of the game.
#include "platform/base/Object.h"
#include "platform/reflection/Binding.h"
#include "platform/runtime/Component.h"

#include <string>

namespace Engine {
class SceneObject;
class Text;
} // namespace Engine

class GoalLine : public Engine::Component {
public:
    // Scene data: the panel shown and hidden, and its text.
    Engine::Weak<Engine::SceneObject> _panel;
    Engine::Weak<Engine::Text> _text;

    void SetGoal(const std::string& goal);
    const std::string& Goal() const { return goal_; }
    bool Showing() const;

    // The line of the world's game scene, if it has one.
    static GoalLine* Of(Engine::World& world);

    static void Bind(Engine::TypeBuilder<GoalLine>& b);

protected:
    void Start() override;
    void Update() override;

private:
    std::string goal_;
};
