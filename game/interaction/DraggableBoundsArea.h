#pragma once
// A rectangle, centred on its object, that bounds a draggable: a draggable
// dropped outside glides back (TweenReturn), or cannot be outside at all
// (LockedWithin, applied every frame).
#include <cstdint>
#include "engine/assets/Reflect.h"
#include "engine/base/Math.h"
#include "engine/physics/Rect.h"
#include "game/core/ManagedBehaviour.h"

class DraggableBoundsArea : public ManagedBehaviour {
public:
    COMPONENT_TYPE(DraggableBoundsArea)

    enum class OutOfBoundsBehaviourType : int32_t { None = 0, TweenReturn = 1, LockedWithin = 2 };

    OutOfBoundsBehaviourType outOfBoundsBehaviour = OutOfBoundsBehaviourType::None;
    // Full width and full height.
    Vec2 extents{0, 0};

    // Edges count as inside.
    Rect Bounds() const;
    OutOfBoundsBehaviourType OutOfBoundsBehaviour() const { return outOfBoundsBehaviour; }

    void Reflect(Reflector& r) override;
};

DECLARE_ENUM_NAMES(DraggableBoundsArea::OutOfBoundsBehaviourType,
                   {"None", DraggableBoundsArea::OutOfBoundsBehaviourType::None},
                   {"TweenReturn", DraggableBoundsArea::OutOfBoundsBehaviourType::TweenReturn},
                   {"LockedWithin", DraggableBoundsArea::OutOfBoundsBehaviourType::LockedWithin})
