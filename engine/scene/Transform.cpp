/*
 * Converts points between an object's local space and the world by walking the parent links one
 * level at a time. Each level scales, turns about z, then moves; the inverse undoes those steps in
 * reverse order, starting from the root. World values are not stored but worked out from the local
 * fields on each call, so a change to a parent shows in its children without an update pass.
 */
#include "engine/scene/Transform.h"
#include <algorithm>
#include <string_view>
#include "engine/scene/GameObject.h"

namespace {
// Most objects are not turned: skip the library calls. cos(±0) is 1 and
// sin(±0) is ±0 exactly, so the results are the same to the bit.
void CosSin(float rad, float& c, float& sn) {
    if (rad == 0) {
        c = 1;
        sn = rad;
        return;
    }
    c = std::cos(rad);
    sn = std::sin(rad);
}

// One level's placement, worked out once for all the points it moves.
struct LocalPlacement {
    Vec3 scale, position;
    float c, sn;
    explicit LocalPlacement(const Transform& t) : scale(t.LocalScale()), position(t.LocalPosition()) {
        CosSin(t.LocalEulerAngles().z * DEG_TO_RAD, c, sn);
    }
    Vec3 Apply(Vec3 p) const {
        float x = p.x * scale.x, y = p.y * scale.y;
        return {position.x + x * c - y * sn, position.y + x * sn + y * c, position.z + p.z * scale.z};
    }
};

Vec3 ApplyLocal(const Transform& t, Vec3 p) { return LocalPlacement(t).Apply(p); }
// Subtracts the position, turns by the negative angle, then divides by the scale. With scale 2, a
// turn of 90 degrees and position (10, 0), ApplyLocal takes (1, 0) to (10, 2), and this takes (10,
// 2) back to (1, 0). An axis with scale 0 has no inverse and yields 0, which avoids a division by
// zero.
Vec3 InverseLocal(const Transform& t, Vec3 p) {
    Vec3 s = t.LocalScale();
    Vec3 lp = t.LocalPosition();
    float rad = -t.LocalEulerAngles().z * DEG_TO_RAD;
    float c, sn;
    CosSin(rad, c, sn);
    float x = p.x - lp.x, y = p.y - lp.y;
    float rx = x * c - y * sn, ry = x * sn + y * c;
    auto div = [](float v, float d) { return d == 0 ? 0.f : v / d; };
    return {div(rx, s.x), div(ry, s.y), div(p.z - lp.z, s.z)};
}
}  // namespace

Vec3 Transform::TransformPoint(Vec3 local) const {
    Vec3 p = local;
    for (const Transform* t = this; t; t = t->parent) p = ApplyLocal(*t, p);
    return p;
}

void Transform::TransformPoints(Vec3* points, size_t count) const {
    for (const Transform* t = this; t; t = t->parent) {
        const LocalPlacement level(*t);
        // Every point finishes this level before the next begins, so four points under three
        // levels need three placements, not twelve.
        for (size_t i = 0; i < count; ++i) points[i] = level.Apply(points[i]);
    }
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    // Undo the chain from the root down to this transform.
    const Transform* chain[64];
    int n = 0;
    for (const Transform* t = this; t && n < 64; t = t->parent) chain[n++] = t;
    Vec3 p = world;
    for (int i = n - 1; i >= 0; --i) p = InverseLocal(*chain[i], p);
    return p;
}

Vec3 Transform::Position() const { return parent ? parent->TransformPoint(localPosition) : localPosition; }

void Transform::SetPosition(Vec3 world) { localPosition = parent ? parent->InverseTransformPoint(world) : world; }

Vec3 Transform::EulerAngles() const {
    // Angles are plainly added and not wrapped: 300 under a parent at 100 reads 400.
    Vec3 e = localEuler;
    for (const Transform* t = parent; t; t = t->parent) e += t->localEuler;
    return e;
}

void Transform::SetEulerAngles(Vec3 world) {
    Vec3 parentEuler = parent ? parent->EulerAngles() : Vec3{};
    localEuler = world - parentEuler;
}

Vec3 Transform::LossyScale() const {
    Vec3 s = localScale;
    for (const Transform* t = parent; t; t = t->parent) s = Vec3::Scale(s, t->localScale);
    return s;
}

void Transform::DetachFromParent() {
    if (!parent) return;
    auto& siblings = parent->children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent) return;
    for (Transform* t = newParent; t; t = t->parent)
        if (t == this) return;  // refusing a cycle keeps the tree a tree
    // Read before the links change, because all three walk the old parent chain.
    Vec3 worldPos = Position();
    Vec3 worldEuler = EulerAngles();
    Vec3 worldScale = LossyScale();
    DetachFromParent();
    parent = newParent;
    if (parent) parent->children.push_back(this);
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetEulerAngles(worldEuler);
        Vec3 ps = parent ? parent->LossyScale() : Vec3{1, 1, 1};
        // A world scale of 3 under a parent scale of 2 becomes 1.5 locally; a parent scale of 0
        // leaves the world value as the local one.
        auto div = [](float v, float d) { return d == 0 ? v : v / d; };
        localScale = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
    }
    owner.OnHierarchyChanged();
}

Transform* Transform::Find(std::string_view childName) const {
    // Looks at direct children only. A destroyed child can still be linked here until Flush, hence
    // the Alive test.
    for (Transform* c : children)
        if (c->owner.Alive() && c->owner.Name() == childName) return c;
    return nullptr;
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->parent) t = t->parent;
    return t;
}

int Transform::SiblingIndex() const {
    if (!parent) return 0;
    auto& s = parent->children;
    return int(std::find(s.begin(), s.end(), this) - s.begin());
}
