/*
 * Builds the rectangle from the object's current position at each call, so it moves with the
 * object: extents (4, 2) at (1, 1) span x -1 to 3 and y 0 to 2.
 */
#include "game/interaction/DraggableBoundsArea.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

REGISTER_COMPONENT(DraggableBoundsArea);

Rect DraggableBoundsArea::Bounds() const { return Rect::FromCenterSize(transform().Position().XY(), extents); }

void DraggableBoundsArea::Reflect(Reflector& r) {
    r.Field("outOfBoundsBehaviour", outOfBoundsBehaviour);
    r.Field("extents", extents);
}
