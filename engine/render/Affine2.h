#pragma once
// A 2D affine map: p -> origin + x * axisX + y * axisY. The world is 2D, so a
// Transform's effect on the picture is exactly one of these.
#include "engine/base/Math.h"

class Transform;

struct Affine2 {
    Vec2 origin{0, 0};
    Vec2 axisX{1, 0};
    Vec2 axisY{0, 1};

    Vec2 Apply(Vec2 p) const { return origin + axisX * p.x + axisY * p.y; }
    Affine2 Then(const Affine2& outer) const;  // outer(this(p))
    Affine2 Inverse() const;
    bool AxisAligned() const { return axisX.y == 0 && axisY.x == 0; }

    // Local space of the transform -> world space.
    static Affine2 Of(const Transform& transform);
};
