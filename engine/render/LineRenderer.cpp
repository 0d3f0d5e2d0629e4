/*
 * Draws a polyline as one solid quad per segment and reports a world box enclosing it. Draw and
 * GetWorldBounds convert points the same way, so a change to one must be matched in the other.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>
#include "engine/render/DrawContext.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

REGISTER_COMPONENT(LineRenderer);

namespace {
// Each segment is a quad stretched by half the width past both ends, so
// joints are filled without a separate join shape.
void DrawSegment(DrawContext& context, Vec2 a, Vec2 b, float width, Color color) {
    Vec2 d = b - a;
    const float length = d.Length();
    // Coinciding points have no direction, and dividing by their length would fail.
    if (length <= 0) return;
    d = d / length;
    const Vec2 n{-d.y, d.x};
    const float half = width * 0.5f;
    // From (0, 0) to (10, 0) with width 2, the quad covers x -1 to 11 and y -1 to 1.
    const Vec2 s = a - d * half, e = b + d * half;
    context.DrawSolidQuad({s - n * half, e - n * half, e + n * half, s + n * half}, color);
}
}  // namespace

void LineRenderer::Draw(DrawContext& context) {
    if (positions.size() < 2 || width <= 0 || color.a <= 0) return;
    const Transform& t = transform();
    auto point = [&](size_t i) { return useWorldSpace ? positions[i].XY() : t.TransformPoint(positions[i]).XY(); };
    // A local-space line's width scales with the object, as its points do.
    const float w = useWorldSpace ? width : width * std::abs(t.LossyScale().y);
    for (size_t i = 0; i + 1 < positions.size(); ++i) DrawSegment(context, point(i), point(i + 1), w, color);
    // With two points the closing segment would only repeat the first.
    if (loop && positions.size() > 2) DrawSegment(context, point(positions.size() - 1), point(0), w, color);
}

bool LineRenderer::GetWorldBounds(WorldBounds& out) const {
    if (positions.empty()) return false;
    const Transform& t = transform();
    for (size_t i = 0; i < positions.size(); ++i) {
        const Vec2 p = useWorldSpace ? positions[i].XY() : t.TransformPoint(positions[i]).XY();
        // The first point seeds the box, so whatever the caller left in it has no effect.
        if (i == 0) out.min = out.max = p;
        out.min = {std::min(out.min.x, p.x), std::min(out.min.y, p.y)};
        out.max = {std::max(out.max.x, p.x), std::max(out.max.y, p.y)};
    }
    // A segment's end corners reach about 0.71 widths from its point, so a full width is enough
    // padding. The closing segment of a loop needs none of its own, as it joins two points already
    // included.
    const float pad = width * std::max(1.f, std::abs(t.LossyScale().y));
    out.min -= Vec2(pad, pad);
    out.max += Vec2(pad, pad);
    return true;
}

void LineRenderer::Reflect(Reflector& r) {
    Renderer::Reflect(r);
    r.Field("positions", positions);
    r.Field("width", width, NON_NEGATIVE);
    r.Field("color", color);
    r.Field("loop", loop);
    r.Field("useWorldSpace", useWorldSpace);
}
