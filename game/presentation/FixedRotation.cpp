/*
 * Rewrites the world Euler angles in each update, with the set value for a fixed axis and the
 * current one for the others, so a parent's turn is overridden again each time.
 */
#include "game/presentation/FixedRotation.h"
#include "engine/assets/Reflect.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

REGISTER_COMPONENT(FixedRotation);

void FixedRotation::Reflect(Reflector& r) {
    r.Field("fixX", fixX);
    r.Field("xRotation", xRotation);
    r.Field("fixY", fixY);
    r.Field("yRotation", yRotation);
    r.Field("fixZ", fixZ);
    r.Field("zRotation", zRotation);
}

void FixedRotation::ManagedUpdate() {
    Vec3 e = transform().EulerAngles();
    transform().SetEulerAngles({fixX ? xRotation : e.x, fixY ? yRotation : e.y, fixZ ? zRotation : e.z});
}
