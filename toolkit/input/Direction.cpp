/*
 * Turns a finger's movement into an angle and the angle into one of four directions, for
 * SwipeTrack::End.
 */
#include "toolkit/input/Direction.h"

#include "platform/reflection/Reflection.h"

#include <algorithm>
#include <cmath>

namespace VorplexTools::TouchInput {

float SwipeAngle(Engine::Vector2 start, Engine::Vector2 end) {
    const Engine::Vector2 move = end - start;
    const float length = glm::length(move);
    if (length == 0.0f) return 0.0f;
    // Rounding can push the ratio just past 1, where acos gives NaN.
    const float cosine = std::clamp(move.y / length, -1.0f, 1.0f);
    const float angle = glm::degrees(std::acos(cosine));
    // acos covers only 0 to 180, so the left half is mirrored: a move of (-3, 0) gives 90, then
    // 270, which DirectionOfAngle calls LEFT.
    return end.x < start.x ? 360.0f - angle : angle;
}

Direction DirectionOfAngle(float angle) {
    if (angle >= 315.0f || angle < 45.0f) return Direction::UP;
    if (angle < 135.0f) return Direction::RIGHT;
    if (angle < 225.0f) return Direction::DOWN;
    return Direction::LEFT;
}

std::string DirectionName(Direction direction) {
    switch (direction) {
    case Direction::UP:
        return "UP";
    case Direction::RIGHT:
        return "RIGHT";
    case Direction::DOWN:
        return "DOWN";
    case Direction::LEFT:
        return "LEFT";
    }
    // Reached only by a value outside the four enumerators.
    return "UP";
}

void Bind(Engine::TypeBuilder<Direction>& b) {
    b.Value("UP", Direction::UP)
        .Value("RIGHT", Direction::RIGHT)
        .Value("DOWN", Direction::DOWN)
        .Value("LEFT", Direction::LEFT);
}

} // namespace VorplexTools::TouchInput
