#pragma once
// Vectors compared component by component within a tolerance.
#include "platform/base/Math.h"

#include <gtest/gtest.h>

namespace Engine::Testing {

inline void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

} // namespace Engine::Testing
