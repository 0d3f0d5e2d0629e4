/*
 * Picks the rectangle for a tooltip's plate by testing four grid-aligned places around the
 * subject, with a clamped place above as the last resort.
 */
#include "game/tooltip/TipPlacement.h"
#include <algorithm>
#include <array>
#include "game/pixel/ArtGrid.h"

namespace {
// Along the free axis: centred on the subject, then pushed inside [lo, hi].
float Centred(float centre, float length, float lo, float hi) {
    const float start = ArtGrid::Round(centre - length / 2);
    // A length of 4 centred on 9 within [0, 10] starts at 7 and is pushed back to 6. The max keeps
    // the upper bound from falling below `lo`, as std::clamp requires; a plate too long then
    // starts at `lo`.
    return std::clamp(start, lo, std::max(lo, hi - length));
}

bool Inside(const Rect& r, const Rect& view) {
    constexpr float SLACK = 1e-4f;
    return r.min.x >= view.min.x - SLACK && r.min.y >= view.min.y - SLACK && r.max.x <= view.max.x + SLACK &&
           r.max.y <= view.max.y + SLACK;
}
}  // namespace

Rect TipPlacement::Place(Vec2 size, const Rect& subject, const Rect& view, float gap, float margin) {
    size = {ArtGrid::Ceil(size.x), ArtGrid::Ceil(size.y)};
    // The room's edges round inward, so aligning to the grid cannot eat into the margin.
    const Rect room{{ArtGrid::Ceil(view.min.x + margin), ArtGrid::Ceil(view.min.y + margin)},
                    {ArtGrid::Floor(view.max.x - margin), ArtGrid::Floor(view.max.y - margin)}};
    const float x = Centred(subject.Center().x, size.x, room.min.x, room.max.x);
    const float y = Centred(subject.Center().y, size.y, room.min.y, room.max.y);
    // Each side rounds away from the subject, so the grid never brings the plate over it.
    const std::array<Vec2, 4> corners = {
        Vec2{x, ArtGrid::Ceil(subject.max.y + gap)},
        Vec2{x, ArtGrid::Floor(subject.min.y - gap) - size.y},
        Vec2{ArtGrid::Ceil(subject.max.x + gap), y},
        Vec2{ArtGrid::Floor(subject.min.x - gap) - size.x, y},
    };
    for (Vec2 corner : corners) {
        const Rect plate{corner, corner + size};
        if (Inside(plate, room)) return plate;
    }
    // Only y needs clamping, as Centred has already fitted x. Staying in view comes before staying
    // clear of the subject here.
    const Vec2 above{x, std::clamp(corners[0].y, room.min.y, std::max(room.min.y, room.max.y - size.y))};
    return {above, above + size};
}
