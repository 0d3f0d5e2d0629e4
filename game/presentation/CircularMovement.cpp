/*
 * Works out local x and y afresh from an accumulated timer in each update, overwriting other moves
 * along those axes but keeping z.
 */
#include "game/presentation/CircularMovement.h"
#include <cmath>
#include <numbers>
#include "engine/assets/Reflect.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

REGISTER_COMPONENT(CircularMovement);

void CircularMovement::Reflect(Reflector& r) {
    r.Field("radii", radii);
    r.Field("speed", speed);
    r.Field("normalizedPositionOffset", normalizedPositionOffset);
    r.Field("timer", timer);
}

void CircularMovement::ManagedUpdate() {
    timer += Time::DeltaTime();
    // At timer 0 an offset of 0.25 gives a quarter turn, the point (radii.x, 0).
    float theta = timer * speed + normalizedPositionOffset * 2 * std::numbers::pi_v<float>;
    float z = transform().LocalPosition().z;
    transform().SetLocalPosition({radii.x * std::sin(theta), radii.y * std::cos(theta), z});
}
