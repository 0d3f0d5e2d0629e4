#pragma once
// An axis-aligned rectangle in world units. Points on an edge are inside, and
// rectangles that only touch overlap: an object dropped exactly on the edge
// of a drop zone counts as on it.
#include "engine/base/Math.h"

struct Rect {
    Vec2 min, max;

    static Rect FromCenterSize(Vec2 center, Vec2 size);

    Vec2 Center() const { return (min + max) * 0.5f; }
    Vec2 Size() const { return max - min; }
    bool Contains(Vec2 point) const;
    bool Overlaps(const Rect& other) const;
    // The point of the rectangle nearest to `point` (itself when inside).
    Vec2 ClosestPoint(Vec2 point) const;
    bool operator==(const Rect&) const = default;
};
