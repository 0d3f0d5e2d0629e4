/*
 * Casts rays against the box colliders in the World. RaycastAll goes through the components, keeps
 * the boxes that Queryable accepts, asks EntryDistance where the ray enters each and sorts the
 * hits by distance. Raycast returns the first of that list, so both agree on which hit is nearest.
 */
#include "engine/physics/Physics2D.h"
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include "engine/physics/BoxCollider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace {

// The entry distance of the ray into the box, if it enters within maxDistance.
// Slab test; a zero direction only tests the origin.
std::optional<float> EntryDistance(const Rect& box, Vec2 origin, Vec2 direction, float maxDistance) {
    // Comes before the direction check, so a point query with a zero direction can still hit.
    if (box.Contains(origin)) return 0.f;
    float length = direction.Length();
    // Written as negated comparisons so that NaN is rejected too.
    if (!(length > 0) || !(maxDistance > 0)) return std::nullopt;
    Vec2 d = direction / length;
    // Starting at 0 discards boxes behind the origin, whose leave value turns negative.
    float enter = 0, leave = maxDistance;
    const float o[2] = {origin.x, origin.y}, dir[2] = {d.x, d.y};
    const float lo[2] = {box.min.x, box.min.y}, hi[2] = {box.max.x, box.max.y};
    for (int axis = 0; axis < 2; ++axis) {
        // A ray parallel to this slab never crosses its edges, so it only has to start between
        // them; this also avoids dividing by zero.
        if (dir[axis] == 0) {
            if (o[axis] < lo[axis] || o[axis] > hi[axis]) return std::nullopt;
            continue;
        }
        // From (0, 0) along +x, a box with x from 2 to 4 gives t0 = 2 and t1 = 4. The entry is 2,
        // or a miss if maxDistance is 1.
        float t0 = (lo[axis] - o[axis]) / dir[axis], t1 = (hi[axis] - o[axis]) / dir[axis];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return std::nullopt;
    }
    return enter;
}

bool Queryable(const BoxCollider2D& c, int layerMask) {
    return c.IsActiveAndEnabled() && (Physics2D::LayerBit(c.gameObject().Layer()) & layerMask) != 0;
}

}  // namespace

// The shift is unsigned because layer 31 lands on the sign bit of an int.
int Physics2D::LayerBit(int layer) { return layer >= 0 && layer < LAYER_COUNT ? int(1u << unsigned(layer)) : 0; }

int Physics2D::NameToLayer(std::string_view name) {
    if (name == "Default") return 0;
    int layer = -1;
    auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), layer);
    // The whole name must be a number in range: "5" gives 5, while "5x", "32" and an empty name
    // give -1.
    if (ec != std::errc() || end != name.data() + name.size() || layer < 0 || layer >= LAYER_COUNT) return -1;
    return layer;
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance, int layerMask) {
    std::vector<RaycastHit2D> hits;
    // Stays zero for a point query, so the hit point is the origin itself.
    Vec2 unit = direction.Length() > 0 ? direction / direction.Length() : Vec2{0, 0};
    // World keeps components in creation order, which the stable sort keeps among equals.
    for (Component* c : World::AllComponents()) {
        auto* box = dynamic_cast<BoxCollider2D*>(c);
        if (!box || !Queryable(*box, layerMask)) continue;
        if (auto d = EntryDistance(box->Bounds(), origin, direction, distance))
            hits.push_back({box, origin + unit * *d, *d});
    }
    std::stable_sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return a.distance < b.distance; });
    return hits;
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, int layerMask) {
    auto hits = RaycastAll(origin, direction, distance, layerMask);
    return hits.empty() ? RaycastHit2D{} : hits.front();
}
