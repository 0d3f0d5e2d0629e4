/*
 * Declares stateless maths helpers and the direction enums they work with. Each enum has its own
 * numbering, so a value cast from one to another changes its meaning.
 */
#pragma once
#include <vector>
#include "engine/base/Math.h"

class CustomMath {
public:
    // Counter-clockwise from the top right.
    enum class Quadrant : int { TopRight = 0, TopLeft = 1, BottomLeft = 2, BottomRight = 3 };
    enum class Facing : int { Left = 0, Right = 1, Up = 2, Down = 3 };
    // Clockwise from north, unlike Facing.
    enum class CardinalDirection : int { North = 0, East = 1, South = 2, West = 3 };

    static Vec2 DirectionToVector(CardinalDirection dir);
    template <class T>
    static int IncrementAround(int val, const std::vector<T>& list) {
        // Wraps to 0 after the last index: in a list of 3, 1 gives 2 and 2 gives 0. An empty list
        // gives 0, which is not a valid index there.
        return val + 1 > int(list.size()) - 1 ? 0 : val + 1;
    }
    static float AngleSigned(Vec3 v1, Vec3 v2, Vec3 n);
    // Radians, counter-clockwise from the positive x axis, by quadrant.
    static float GetAngleOnCircle(Vec2 center, Vec2 point);
    // 1 to 4 (one more than Quadrant); points on an axis through the centre give 2.
    static int GetQuadrant(Vec2 circleCenter, Vec2 point);
    // The angle is in degrees, counter-clockwise from the positive x axis.
    static Vec2 PolarOffset(Vec2 origin, float distance, float angle);
    // One step, not a full reduction: 800 gives 440.
    static float WrapAngle(float angle);
    static float AngleDelta(float angle1, float angle2);
    // For a positive m the result is from 0 to m - 1, also for negative x; m = 0 gives 0.
    static int modulo(int x, int m);
    static float RandomValueInRange(float min, float max);
    static Vec2 VectorFromFacing(Facing facing);
    static Vec2 MidPoint(Vec2 p1, Vec2 p2);
    static Vec3 MidPoint(Vec3 p1, Vec3 p2);
    // The line is endless both ways; the segment form below stops at its ends.
    static Vec3 NearestPointOnLine(Vec3 linePnt, Vec3 lineDir, Vec3 pnt);
    static Vec2 NearestPointOnLineSegment(Vec2 lineStart, Vec2 lineEnd, Vec2 point);
    static bool PassedTargetPoint(Vec2 movingPoint, Vec2 moveDirection, Vec2 targetPoint, bool ignoreX, bool ignoreY);
    static int DirectionLeftOrRight(Vec3 forward, Vec3 targetDir, Vec3 up);
    static Vec2 ConvertToXZ(Vec3 vec3D);
};
