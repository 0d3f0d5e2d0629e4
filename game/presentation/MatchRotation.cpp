/*
 * Each update blends two sets of local Euler angles, the target's and the object's own, and writes
 * the result back. Parents of either object are not taken into account.
 */
#include "game/presentation/MatchRotation.h"
#include "engine/assets/Reflect.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

REGISTER_COMPONENT(MatchRotation);

void MatchRotation::Reflect(Reflector& r) {
    r.Field("transformToMatch", transformToMatch);
    r.Field("matchX", matchX);
    r.Field("matchY", matchY);
    r.Field("matchZ", matchZ);
    r.Field("inverse", inverse);
    r.Field("offset", offset);
}

void MatchRotation::ManagedUpdate() {
    GameObject* matched = transformToMatch.Get();
    if (!matched) return;
    // The sign applies to the copied angle alone: a target at 30 with offset 10 gives -30 + 10 =
    // -20, not -40.
    float k = inverse ? -1.f : 1.f;
    Vec3 own = transform().LocalEulerAngles();
    Vec3 to = matched->transform().LocalEulerAngles();
    transform().SetLocalEulerAngles(
        Vec3(matchX ? k * to.x : own.x, matchY ? k * to.y : own.y, matchZ ? k * to.z : own.z) + offset);
}
