/*
 * Stateless geometry, angle, range and direction helpers. Most inputs that would divide by zero
 * are caught and given a fixed answer. Angles are in degrees, except for the result of
 * GetAngleOnCircle, which is in radians.
 */
#include "game/core/CustomMath.h"
#include <cmath>
#include "engine/base/Random.h"

namespace {
constexpr float PI = 3.14159265358979f;

// Passed means strictly beyond t in the direction of travel: with d = 1 and t = 5, p = 5 has not
// passed but 5.1 has. An axis without movement counts as passed, so it can't block the other one.
bool AxisPassed(float p, float d, float t) { return (d > 0 && p > t) || d == 0 || (d < 0 && p < t); }
}  // namespace

Vec2 CustomMath::DirectionToVector(CardinalDirection dir) {
    switch (dir) {
        case CardinalDirection::East: return {1, 0};
        case CardinalDirection::South: return {0, -1};
        case CardinalDirection::West: return {-1, 0};
        default: return {0, 1};
    }
}

// Taking v1 as +x, v2 as +y and n as +z gives 90; swapping v1 and v2 gives -90. The lengths of v1
// and v2 cancel out, but n should be a unit vector, since its length scales only the first
// argument. A near-zero n is replaced by +z.
float CustomMath::AngleSigned(Vec3 v1, Vec3 v2, Vec3 n) {
    if (n.SqrLength() < 1e-10f) n = {0, 0, 1};
    return std::atan2(Vec3::Dot(n, Vec3::Cross(v1, v2)), Vec3::Dot(v1, v2)) * RAD_TO_DEG;
}

float CustomMath::GetAngleOnCircle(Vec2 center, Vec2 point) {
    float dx = std::fabs(point.x - center.x);
    float dy = std::fabs(center.y - point.y);
    float a = std::atan2(dy, dx);
    int q = GetQuadrant(center, point);
    // The angle a is measured from the x axis without signs, so it grows with the turn in
    // quadrants 1 and 3 and shrinks in 2 and 4, where its complement is used. From the origin,
    // (-1, 1.732) has a = PI/3 in quadrant 2, giving PI/6 + PI/2 = 2PI/3.
    if (q == 1 || q == 3) return a + float(q - 1) * PI / 2;
    return (PI / 2 - a) + float(q - 1) * PI / 2;
}

int CustomMath::GetQuadrant(Vec2 c, Vec2 p) {
    if (p.x > c.x && p.y > c.y) return 1;
    if (p.x > c.x && p.y < c.y) return 4;
    if (p.x < c.x && p.y < c.y) return 3;
    return 2;
}

Vec2 CustomMath::PolarOffset(Vec2 origin, float distance, float angle) {
    float rad = angle * DEG_TO_RAD;
    return origin + Vec2{std::cos(rad), std::sin(rad)} * distance;
}

// -30 gives 330 and 370 gives 10, while 360 itself is returned unchanged.
float CustomMath::WrapAngle(float angle) {
    if (angle < 0) return 360 - std::fabs(angle);
    if (angle > 360) return angle - 360;
    return angle;
}

float CustomMath::AngleDelta(float a1, float a2) {
    if (a1 > 180) a1 -= 360;
    if (a2 > 180) a2 -= 360;
    return std::fabs(a1 - a2);
}

int CustomMath::modulo(int x, int m) {
    if (m == 0) return 0;
    // The % operator keeps the sign of x: -1 % 5 is -1, and adding 5 gives 4. The second % brings
    // results that were already positive back into range: 7 gives 2, then 7, then 2.
    return ((x % m) + m) % m;
}

float CustomMath::RandomValueInRange(float min, float max) { return min + (max - min) * Random::Value(); }

Vec2 CustomMath::VectorFromFacing(Facing facing) {
    switch (facing) {
        case Facing::Left: return {-1, 0};
        case Facing::Right: return {1, 0};
        case Facing::Down: return {0, -1};
        default: return {0, 1};
    }
}

Vec2 CustomMath::MidPoint(Vec2 p1, Vec2 p2) { return (p1 + p2) * 0.5f; }
Vec3 CustomMath::MidPoint(Vec3 p1, Vec3 p2) { return (p1 + p2) * 0.5f; }

Vec3 CustomMath::NearestPointOnLine(Vec3 linePnt, Vec3 lineDir, Vec3 pnt) {
    float len = lineDir.Length();
    // The direction need not be normalised. One too short to normalise becomes zero, which makes
    // the answer linePnt.
    Vec3 dir = len > 0.00001f ? lineDir / len : Vec3{};
    return linePnt + dir * Vec3::Dot(pnt - linePnt, dir);
}

Vec2 CustomMath::NearestPointOnLineSegment(Vec2 a, Vec2 b, Vec2 p) {
    Vec2 ab = b - a;
    float sq = ab.SqrLength();
    // The fraction of the way from a to b. For a = (0, 0), b = (4, 0) and p = (6, 3) it is 24 / 16
    // = 1.5, clamped to 1, so the answer is b. When a equals b it is 0 and the answer is a.
    float t = sq > 0 ? Vec2::Dot(ab, p - a) / sq : 0.f;
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return a + ab * t;
}

bool CustomMath::PassedTargetPoint(Vec2 p, Vec2 d, Vec2 t, bool ignoreX, bool ignoreY) {
    bool x = AxisPassed(p.x, d.x, t.x);
    if (ignoreY) return x;
    return (x || ignoreX) && AxisPassed(p.y, d.y, t.y);
}

// Facing +z with +y up, a target towards +x gives 1 and one towards -x gives -1. Straight ahead
// and straight behind both give 0.
int CustomMath::DirectionLeftOrRight(Vec3 forward, Vec3 targetDir, Vec3 up) {
    float s = Vec3::Dot(Vec3::Cross(forward, targetDir), up);
    return s > 0 ? 1 : (s < 0 ? -1 : 0);
}

Vec2 CustomMath::ConvertToXZ(Vec3 v) { return {v.x, v.z}; }
