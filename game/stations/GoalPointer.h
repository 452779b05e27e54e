#pragma once
// The pointer to the next goal, at the edge of the screen: a marker with the picture of the resource
// the goal asks for and an arrow towards it, shown in play (outside the mini-games) while the goal is
// off the screen. While
// the tutorial is open the goal is its arrow on show; after it, the next affordable payment: the
// stage coach, else the technology table's tier, else the nearest unlock spot whose price the player
// holds. After the tutorial, in location 0, it also writes the goal line (its texts are scene data).
#include "game/core/CoreTypes.h"

#include "platform/base/Math.h"
#include "platform/base/Object.h"
#include "platform/reflection/Binding.h"
#include "platform/runtime/Component.h"

#include <optional>
#include <string>

namespace Engine {
class Image;
class RectTransform;
class SceneObject;
class Text;
} // namespace Engine

class GoalPointer : public Engine::Component {
public:
    // Scene data.
    Engine::Weak<Engine::RectTransform> _marker; // placed at the edge; anchored at the bottom left
    Engine::Weak<Engine::Image> _picture;
    Engine::Weak<Engine::Text> _arrow;
    float _margin = 70; // canvas units between the marker's centre and the screen's edge
    std::string _coachGoal, _tableGoal, _spotGoal, _earnGoal;
    // With nothing affordable, the goal line names what the table's tier on sale asks for: bars or
    // jewelry; money (`_earnGoal`) for a money tier and once the table is bought out.
    std::string _goldGoal, _jewelryGoal;

    struct Goal {
        Engine::Vector3 position;
        std::optional<CurrencyType> currency;
        std::string text;
    };
    // The goal now; none when nothing is affordable (and no tutorial arrow is on show).
    std::optional<Goal> Current() const;
    // The goal line's text while nothing is affordable.
    const std::string& EarnGoal() const;
    // The marker shows (the goal is off the screen).
    bool Pointing() const { return pointing_; }

    static void Bind(Engine::TypeBuilder<GoalPointer>& b);

protected:
    void Update() override;

private:
    void Place(const Goal& goal);
    void Hide();

    bool pointing_ = false;
};
