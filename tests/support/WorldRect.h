#pragma once
// A world-space rectangle for layout tests: what a renderer covers, and
// whether it lies inside or over another.
#include <ostream>
#include <gtest/gtest.h>
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"

struct WorldRect {
    // Edges closer than this count as the same (views and layouts meet on
    // whole art pixels, 0.04 units, give or take float rounding).
    static constexpr float SLACK = 1e-4f;

    Vec2 min, max;
    bool Inside(const WorldRect& outer) const {
        return min.x >= outer.min.x - SLACK && min.y >= outer.min.y - SLACK && max.x <= outer.max.x + SLACK &&
               max.y <= outer.max.y + SLACK;
    }
    bool Overlaps(const WorldRect& o) const {
        return min.x < o.max.x && max.x > o.min.x && min.y < o.max.y && max.y > o.min.y;
    }
    // What the object's renderer covers (its drawn pixels' rectangle).
    static WorldRect Of(const GameObject* object) {
        WorldBounds b{};
        const Renderer* renderer = object ? object->GetComponent<Renderer>() : nullptr;
        EXPECT_TRUE(renderer && renderer->GetWorldBounds(b)) << (object ? object->Name() : "(none)");
        return {b.min, b.max};
    }
};

inline std::ostream& operator<<(std::ostream& out, const WorldRect& r) {
    return out << "(" << r.min.x << ", " << r.min.y << ")-(" << r.max.x << ", " << r.max.y << ")";
}
