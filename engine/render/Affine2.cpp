/*
 * Composes and inverts 2D affine maps, and reads one off a Transform by probing it with three
 * points.
 */
#include "engine/render/Affine2.h"

#include "engine/scene/Transform.h"

Affine2 Affine2::Then(const Affine2& outer) const {
    Affine2 r;
    r.origin = outer.Apply(origin);
    // Axes are directions, so outer's origin is left out; only the origin goes through Apply.
    r.axisX = outer.axisX * axisX.x + outer.axisY * axisX.y;
    r.axisY = outer.axisX * axisY.x + outer.axisY * axisY.y;
    return r;
}

Affine2 Affine2::Inverse() const {
    const float det = axisX.x * axisY.y - axisY.x * axisX.y;
    if (det == 0) return Affine2{{0, 0}, {0, 0}, {0, 0}};  // a flattened picture: nothing maps back
    Affine2 r;
    r.axisX = Vec2(axisY.y, -axisX.y) / det;
    r.axisY = Vec2(-axisY.x, axisX.x) / det;
    // Sends the old origin to zero: with scale 2 and origin (6, 0), axisX is (0.5, 0) and this
    // gives (-3, 0).
    r.origin = -(r.axisX * origin.x + r.axisY * origin.y);
    return r;
}

Affine2 Affine2::Of(const Transform& transform) {
    Vec3 points[3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    transform.TransformPoints(points, 3);
    const Vec2 o = points[0].XY();
    Affine2 r;
    r.origin = o;
    r.axisX = points[1].XY() - o;
    r.axisY = points[2].XY() - o;
    return r;
}
