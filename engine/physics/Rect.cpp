/*
 * Builds and tests axis-aligned rectangles; the tests rely on min not exceeding max on either
 * axis.
 */
#include "engine/physics/Rect.h"
#include <cmath>

// Centre (1, 1) with size (-4, 2) gives corners (-1, 0) and (3, 2).
Rect Rect::FromCenterSize(Vec2 center, Vec2 size) {
    // A negative size (a mirrored object) still spans the same area.
    Vec2 half{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f};
    return {center - half, center + half};
}

bool Rect::Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }

bool Rect::Overlaps(const Rect& o) const {
    return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
}

Vec2 Rect::ClosestPoint(Vec2 p) const { return {Clamp(p.x, min.x, max.x), Clamp(p.y, min.y, max.y)}; }
