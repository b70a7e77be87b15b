#pragma once

#include "platform/engine/base/Math.h"

#include <gtest/gtest.h>

namespace C4::test {

/// For `EXPECT_TRUE(Near(position, {1, 2, 3}))`.
inline testing::AssertionResult Near(const Vector3D& actual, const Vector3D& expected, float tolerance = 1e-3f) {
    if (glm::distance(actual, expected) <= tolerance) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "it is (" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

} // namespace C4::test
