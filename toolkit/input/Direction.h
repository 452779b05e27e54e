#pragma once
// The four swipe directions and the swipe geometry shared by the touch trackers: angles run
// clockwise from up, over 0 to 360 degrees.
#include "platform/base/Math.h"
#include "platform/reflection/Binding.h"

#include <string>

namespace VorplexTools::TouchInput {

enum class Direction { UP = 0, RIGHT = 1, DOWN = 2, LEFT = 3 };
void Bind(Engine::TypeBuilder<Direction>& b);

// The angle in degrees between up (0, 1) and the movement from `start` to `end`, replaced by 360
// minus it when `end` lies left of `start`; 0 when the two coincide.
float SwipeAngle(Engine::Vector2 start, Engine::Vector2 end);
// UP from 315 up to 360 and below 45, RIGHT from 45, DOWN from 135, LEFT from 225.
Direction DirectionOfAngle(float angle);
std::string DirectionName(Direction direction);

} // namespace VorplexTools::TouchInput
