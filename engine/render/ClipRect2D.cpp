/*
 * Finds the clip that applies to an object and computes its world rectangle.
 */
#include "engine/render/ClipRect2D.h"
#include "engine/assets/Reflect.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

REGISTER_COMPONENT(ClipRect2D);

const ClipRect2D* ClipRect2D::Of(const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->Parent())
        if (const ClipRect2D* clip = t->gameObject().GetComponent<ClipRect2D>(); clip && clip->Enabled()) return clip;
    return nullptr;
}

void ClipRect2D::WorldRect(Vec2& min, Vec2& max) const {
    // The object's rotation and scale play no part: at (3, 2) with no offset, size (4, 2) spans
    // (1, 1) to (5, 3).
    const Vec2 centre = transform().Position().XY() + offset;
    min = centre - size * 0.5f;
    max = centre + size * 0.5f;
}

void ClipRect2D::Reflect(Reflector& r) {
    r.Field("size", size);
    r.Field("offset", offset);
}
