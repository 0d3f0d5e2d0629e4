/*
 * Works out a collider's world rectangle from its transform on each call, so moving or scaling the
 * object needs no update here.
 */
#include "engine/physics/BoxCollider2D.h"
#include "engine/assets/Reflect.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

REGISTER_COMPONENT(BoxCollider2D);

Rect BoxCollider2D::Bounds() const {
    Vec3 scale = transform().LossyScale();
    // With a scale of (2, 1), an offset of (1, 0) moves the centre by 2.
    Vec2 center = transform().Position().XY() + Vec2{offset.x * scale.x, offset.y * scale.y};
    return Rect::FromCenterSize(center, {size.x * scale.x, size.y * scale.y});
}

void BoxCollider2D::Reflect(Reflector& r) {
    r.Field("offset", offset);
    r.Field("size", size, NON_NEGATIVE);
}
