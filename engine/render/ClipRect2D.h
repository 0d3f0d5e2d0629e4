#pragma once
// Clips every renderer on its object and below it to an upright rectangle
// of `size` world units around the object's position plus `offset`: what
// slides out of a panel disappears at the panel's edge instead of drawing
// over the room. The nearest enabled clip above a renderer counts.
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

class GameObject;

class ClipRect2D : public Component {
public:
    COMPONENT_TYPE(ClipRect2D)

    Vec2 size{0, 0};
    Vec2 offset{0, 0};

    // The nearest enabled clip on the object or an ancestor, or null.
    static const ClipRect2D* Of(const GameObject& object);
    // The rectangle in world units.
    void WorldRect(Vec2& min, Vec2& max) const;

    void Reflect(Reflector& r) override;
};
