/*
 * Each frame takes one step along the direction, then tests x and y separately against the corner
 * objects, read afresh so the rectangle may move. Bounce edits position and direction in place,
 * and the corrected position is written once at the end.
 */
#include "game/presentation/BounceWithinBounds.h"
#include <cmath>
#include "engine/assets/Reflect.h"
#include "engine/base/Random.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

REGISTER_COMPONENT(BounceWithinBounds);

void BounceWithinBounds::Reflect(Reflector& r) {
    r.Field("bottomLeftBounds", bottomLeftBounds);
    r.Field("topRightBounds", topRightBounds);
    r.Field("speed", speed);
    r.Field("objectRadius", objectRadius);
    r.Field("direction", direction);
}

void BounceWithinBounds::ManagedUpdate() {
    // The step is along the object's own axes (its world turn, not its scale).
    Vec2 step = direction * (speed * Time::DeltaTime());
    float turn = transform().EulerAngles().z * DEG_TO_RAD;
    float c = std::cos(turn), s = std::sin(turn);
    // Rotates the step by the object's z angle: turned 90 degrees, a step of (1, 0) becomes (0,
    // 1).
    Vec3 position = transform().Position() + Vec3(c * step.x - s * step.y, s * step.x + c * step.y, 0);

    GameObject* low = bottomLeftBounds.Get();
    GameObject* high = topRightBounds.Get();
    if (low && high) {
        Vec3 lowCorner = low->transform().Position();
        Vec3 highCorner = high->transform().Position();
        Bounce(position.x, direction.x, lowCorner.x, highCorner.x);
        Bounce(position.y, direction.y, lowCorner.y, highCorner.y);
    }
    transform().SetPosition(position);
}

void BounceWithinBounds::Bounce(float& position, float& directionAxis, float low, float high) const {
    // Both comparisons are strict, so touching an edge already counts as a bounce.
    if (low < position - objectRadius && high > position + objectRadius) return;
    directionAxis = -directionAxis * Random::Cosmetic::Range(MIN_BOUNCE_FACTOR, MAX_BOUNCE_FACTOR);
    // With low 0 and radius 1, a position of 0.8 goes back to 1, so the next step inward clears
    // the test.
    position = Clamp(position, low + objectRadius, high - objectRadius);
}
