/*
 * Pins down results of the math and colour helpers, mostly at the edges where a reasonable guess
 * would be wrong: zero divisors, empty lists, points on an axis, lines without length and colour
 * channels out of range. Callers may depend on these exact values.
 */
#include <cmath>
#include <gtest/gtest.h>
#include "game/core/ColorUtils.h"
#include "game/core/CustomMath.h"

namespace {
constexpr float PI = 3.14159265f;
}

TEST(CustomMath, ModuloIncrementAndWrap) {
    // The result takes the sign of the divisor, so -1 wraps to 4, and a zero divisor gives 0
    // instead of dividing.
    EXPECT_EQ(CustomMath::modulo(-1, 5), 4);
    EXPECT_EQ(CustomMath::modulo(7, 5), 2);
    EXPECT_EQ(CustomMath::modulo(3, 0), 0);
    EXPECT_EQ(CustomMath::IncrementAround(2, std::vector<int>{1, 2, 3}), 0);
    EXPECT_EQ(CustomMath::IncrementAround(0, std::vector<int>{}), 0);
    EXPECT_EQ(CustomMath::WrapAngle(-30), 330);
    EXPECT_EQ(CustomMath::WrapAngle(370), 10);
    // Only one full turn is taken off, so 800 becomes 440 and is still above 360.
    EXPECT_EQ(CustomMath::WrapAngle(800), 440);
    EXPECT_EQ(CustomMath::AngleDelta(350, 10), 20);
}

TEST(CustomMath, QuadrantsAndAnglesOnACircle) {
    // A point straight to the right counts as quadrant 2, not 1, and its angle below is
    // accordingly pi rather than 0.
    EXPECT_EQ(CustomMath::GetQuadrant({0, 0}, {1, 0}), 2);
    EXPECT_EQ(CustomMath::GetQuadrant({0, 0}, {1, 1}), 1);
    EXPECT_EQ(CustomMath::GetQuadrant({0, 0}, {-1, -1}), 3);
    EXPECT_EQ(CustomMath::GetQuadrant({0, 0}, {1, -1}), 4);
    EXPECT_NEAR(CustomMath::GetAngleOnCircle({0, 0}, {1, 0}), PI, 1e-5);
    EXPECT_NEAR(CustomMath::GetAngleOnCircle({0, 0}, {1, 1}), PI / 4, 1e-5);
    EXPECT_NEAR(CustomMath::GetAngleOnCircle({0, 0}, {1, -1}), 7 * PI / 4, 1e-5);
}

TEST(CustomMath, PassedTargetPoint) {
    // Without any direction of movement the target counts as passed, even from short of it.
    EXPECT_TRUE(CustomMath::PassedTargetPoint({0, 0}, {0, 0}, {5, 5}, false, false));
    EXPECT_FALSE(CustomMath::PassedTargetPoint({5, 5}, {1, 1}, {5, 5}, false, false));  // on the target: not passed
    EXPECT_TRUE(CustomMath::PassedTargetPoint({6, 6}, {1, 1}, {5, 5}, false, false));
    // Normally both axes must be past the target. The last flag drops the y axis and the one
    // before it drops x, so x at 6 is enough here.
    EXPECT_TRUE(CustomMath::PassedTargetPoint({6, 0}, {1, 1}, {5, 5}, false, true));
    EXPECT_FALSE(CustomMath::PassedTargetPoint({6, 0}, {1, 1}, {5, 5}, false, false));
    EXPECT_TRUE(CustomMath::PassedTargetPoint({0, 6}, {1, 1}, {5, 5}, true, false));
}

TEST(CustomMath, LinesAndDirections) {
    EXPECT_EQ(CustomMath::NearestPointOnLineSegment({0, 0}, {2, 0}, {5, 3}), Vec2(2, 0));
    EXPECT_EQ(CustomMath::NearestPointOnLine({0, 0, 0}, {0, 0, 0}, {3, 4, 0}), Vec3(0, 0, 0));
    EXPECT_EQ(CustomMath::DirectionToVector(CustomMath::CardinalDirection::South), Vec2(0, -1));
    EXPECT_EQ(CustomMath::DirectionLeftOrRight({1, 0, 0}, {0, 1, 0}, {0, 0, 1}), 1);
    EXPECT_NEAR(CustomMath::AngleSigned({1, 0, 0}, {0, 1, 0}, {0, 0, 0}), 90, 1e-4);
}

TEST(ColorUtils, ColorStringTags) {
    EXPECT_EQ(ColorUtils::ColorString("a", {1, 0, 0, 1}), "<color=#FF0000FF>a</color>");
    // Channels are clamped to 0 to 1 and then scaled to 255: 0.5 becomes 80 in hex, 2 becomes FF
    // and -1 becomes 00.
    EXPECT_EQ(ColorUtils::ColorCharacter('b', {0, 0.5f, 2, -1}), "<color=#0080FF00>b</color>");
}
