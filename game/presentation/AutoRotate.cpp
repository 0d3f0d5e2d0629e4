/*
 * Adds rotationSpeed, scaled by the frame time, to the Euler angles in each update, axis by axis,
 * so 90 on z turns 45 degrees in half a second.
 */
#include "game/presentation/AutoRotate.h"
#include "engine/assets/Reflect.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

REGISTER_COMPONENT(AutoRotate);

void AutoRotate::Reflect(Reflector& r) {
    r.Field("rotationSpeed", rotationSpeed);
    r.Field("local", local);
}

void AutoRotate::ManagedUpdate() {
    Vec3 step = rotationSpeed * Time::DeltaTime();
    if (local)
        transform().SetLocalEulerAngles(transform().LocalEulerAngles() + step);
    else
        transform().SetEulerAngles(transform().EulerAngles() + step);
}
