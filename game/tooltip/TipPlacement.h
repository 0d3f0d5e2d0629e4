#pragma once
// Where an explanation's plate goes: beside what it explains, never over
// it, inside the view, on the art grid. Tried in order: above, below,
// right, left; the first side with room wins. With room on no side it sits
// above, pushed inside the view (a plate larger than the view is not made).
#include "engine/base/Math.h"
#include "engine/physics/Rect.h"

namespace TipPlacement {
// `size` in world units; `gap` between the plate and the subject, `margin`
// between the plate and the view's edge.
Rect Place(Vec2 size, const Rect& subject, const Rect& view, float gap, float margin);
}  // namespace TipPlacement
