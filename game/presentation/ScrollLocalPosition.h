#pragma once
// An endless conveyor: the object scrolls by scrollAmount per second until
// it has passed resetPoint on both axes, then jumps back to startPoint (a
// world position). A zero amount counts as passed at once.
#include "engine/base/Math.h"
#include "game/core/ManagedBehaviour.h"

class ScrollLocalPosition : public ManagedBehaviour {
public:
    COMPONENT_TYPE(ScrollLocalPosition)

    Vec2 scrollAmount{0, 0};  // world units per second
    Vec2 startPoint{0, 0}, resetPoint{0, 0};

    void ManagedUpdate() override;
    void Reflect(Reflector& r) override;
};
