#pragma once
// A rectangle on a scene object that the 2D queries find. It follows the
// object's world position and scale (not its rotation: the world's boxes stay
// axis-aligned). Enabled()/SetEnabled() switch it, and a collider on an
// inactive object is never found.
#include "engine/base/Math.h"
#include "engine/physics/Rect.h"
#include "engine/scene/Component.h"

class BoxCollider2D : public Component {
public:
    COMPONENT_TYPE(BoxCollider2D)

    Vec2 offset{0, 0};  // centre relative to the object, in its local units
    Vec2 size{1, 1};    // in the object's local units

    // The world rectangle.
    Rect Bounds() const;
    void Reflect(Reflector& r) override;
};
