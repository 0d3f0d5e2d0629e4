/*
 * Reads the target late in the frame, so the follower sees where the target ended up rather than
 * last frame's place, and writes one blended position back.
 */
#include "game/presentation/MatchPosition.h"
#include "engine/assets/Reflect.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"

REGISTER_COMPONENT(MatchPosition);

void MatchPosition::Reflect(Reflector& r) {
    r.Field("target", target);
    r.Field("offset", offset);
    r.Field("x", x);
    r.Field("y", y);
    r.Field("z", z);
    r.Field("destroyIfTargetNull", destroyIfTargetNull);
}

void MatchPosition::ManagedLateUpdate() {
    GameObject* followed = target.Get();
    if (!followed) {
        if (destroyIfTargetNull) World::Destroy(&gameObject());
        return;
    }
    Vec3 own = transform().Position();
    Vec3 to = followed->transform().Position();
    // With only x chosen and a zero offset, a target at (5, 2, 0) and an own position of (1, 7, 3)
    // give (5, 7, 3).
    transform().SetPosition(Vec3(x ? to.x : own.x, y ? to.y : own.y, z ? to.z : own.z) + offset);
}
