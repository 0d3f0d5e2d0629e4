/*
 * Builds the focus frame from eight stretched solid sprites, four for the dark outline and four
 * for the bright band. They are created once and then only moved, scaled and switched on or off.
 * Each late update asks KeyboardFocus for the focused area, and FrameAround turns it into the
 * outer rectangle that Place lays the sides along.
 */
#include "game/focus/FocusFrame.h"
#include <cmath>
#include "engine/assets/Reflect.h"
#include "engine/physics/Rect.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprites.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/focus/KeyboardFocus.h"
#include "game/pixel/ArtGrid.h"

REGISTER_COMPONENT(FocusFrame);

void FocusFrame::Reflect(Reflector& r) {
    r.Field("color", color);
    r.Field("outlineColor", outlineColor);
    r.Field("sortingOrder", sortingOrder);
    r.Field("thickness", thickness);
    r.Field("margin", margin);
}

void FocusFrame::ManagedInitialize() {
    const Sprite* solid = Sprites::Find("solid");
    for (size_t i = 0; i < edges.size(); ++i) {
        GameObject* edge = World::CreateObject("Edge" + std::to_string(i), &transform());
        auto* sprite = edge->AddComponent<SpriteRenderer>();
        sprite->sprite = solid;
        sprite->sortingLayerName = "Cursor";
        // Edges 0 to 3 are the outline and 4 to 7 the band, an order Place relies on. The band
        // sorts one higher, 951 over 950 by default, so it covers the middle of the wider outline.
        const bool band = i >= 4;
        sprite->sortingOrder = sortingOrder + (band ? 1 : 0);
        sprite->color = band ? color : outlineColor;
        edges[i] = sprite;
    }
    // The shown flag starts true, so this call gets past the early return and really switches the
    // new edges off.
    SetShown(false);
}

void FocusFrame::ManagedLateUpdate() {
    const std::optional<Rect> area = KeyboardFocus::FocusedArea();
    SetShown(area.has_value());
    if (area) Place(FrameAround(*area));
}

// With the default margin and thickness of 2, the frame reaches 4 art pixels out on each side.
// Rounding goes outward, so the gap never shrinks below the margin.
Rect FocusFrame::FrameAround(const Rect& area) const {
    const float out = float(margin + thickness) * ArtGrid::PIXEL;
    return {{ArtGrid::Floor(area.min.x - out), ArtGrid::Floor(area.min.y - out)},
            {ArtGrid::Ceil(area.max.x + out), ArtGrid::Ceil(area.max.y + out)}};
}

void FocusFrame::Place(const Rect& outer) {
    // Each ring: the outline one art pixel wider all round than the band.
    for (int ring = 0; ring < 2; ++ring) {
        const float grow = ring == 0 ? ArtGrid::PIXEL : 0;
        const Rect r{outer.min - Vec2{grow, grow}, outer.max + Vec2{grow, grow}};
        // The outline is thicker by one art pixel on both sides: a band of 2 gets an outline of 4,
        // which shows one pixel outside and one inside.
        const float t = float(thickness) * ArtGrid::PIXEL + 2 * grow;
        const Vec2 size = r.Size();
        const Vec2 c = r.Center();
        const std::array<Rect, 4> sides = {
            Rect::FromCenterSize({c.x, r.max.y - t / 2}, {size.x, t}),
            Rect::FromCenterSize({c.x, r.min.y + t / 2}, {size.x, t}),
            Rect::FromCenterSize({r.min.x + t / 2, c.y}, {t, size.y}),
            Rect::FromCenterSize({r.max.x - t / 2, c.y}, {t, size.y}),
        };
        for (size_t k = 0; k < 4; ++k) {
            SpriteRenderer* edge = edges[size_t(ring) * 4 + k].Get();
            if (!edge) continue;
            Transform& xform = edge->gameObject().transform();
            xform.SetPosition({sides[k].Center().x, sides[k].Center().y, 0});
            // The scale is the side's size in art pixels, rounded to clear small floating-point
            // errors.
            const Vec2 pixels = sides[k].Size() * ArtGrid::PIXELS_PER_UNIT;
            xform.SetLocalScale({std::round(pixels.x), std::round(pixels.y), 1});
        }
    }
}

void FocusFrame::SetShown(bool on) {
    if (on == shown) return;
    shown = on;
    for (const Ref<SpriteRenderer>& edge : edges)
        if (SpriteRenderer* e = edge.Get()) e->gameObject().SetActive(on);
}
