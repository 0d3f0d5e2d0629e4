/*
 * Each update moves the object in local space, tests the new place against resetPoint and, once
 * past it, writes startPoint over the move. Both writes put z at 0.
 */
#include "game/presentation/ScrollLocalPosition.h"
#include "engine/assets/Reflect.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "game/core/CustomMath.h"

REGISTER_COMPONENT(ScrollLocalPosition);

void ScrollLocalPosition::Reflect(Reflector& r) {
    r.Field("scrollAmount", scrollAmount);
    r.Field("startPoint", startPoint);
    r.Field("resetPoint", resetPoint);
}

void ScrollLocalPosition::ManagedUpdate() {
    float dt = Time::DeltaTime();
    Vec3 local = transform().LocalPosition();
    Vec2 moved{local.x + scrollAmount.x * dt, local.y + scrollAmount.y * dt};
    transform().SetLocalPosition({moved.x, moved.y, 0});
    // The test uses the local x and y just computed, while the jump sets a world position.
    if (CustomMath::PassedTargetPoint(moved, scrollAmount, resetPoint, false, false))
        transform().SetPosition({startPoint.x, startPoint.y, 0});
}
