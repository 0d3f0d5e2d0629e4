/*
 * Keeps the quads of one text and draws or measures them under a transform given on each call.
 * Update must run first, since Draw and Bounds only read the stored quads, and both skip those
 * without an atlas page.
 */
#include "engine/text/LaidOutText.h"
#include <algorithm>
#include "engine/render/Affine2.h"
#include "engine/render/DrawContext.h"
#include "engine/text/Fonts.h"

void LaidOutText::Update(const std::string& newText, const TextLayoutSettings& newSettings) {
    // Without laidOut, a first request equal to the default members would pass for one already
    // laid out.
    if (laidOut && newText == text && newSettings == settings) return;
    laidOut = true;
    text = newText;
    settings = newSettings;
    TextLayout::Layout(text, settings, quads);
}

void LaidOutText::Draw(DrawContext& context, const Affine2& local, Color tint) const {
    if (tint.a <= 0) return;
    const GlyphAtlas& atlas = Fonts::Atlas();
    for (const GlyphQuad& q : quads) {
        if (q.page < 0) continue;
        // A tagged alpha of 0.5 under a tint alpha of 0.5 draws at 0.25.
        Color color = q.colored ? Color(q.color.r, q.color.g, q.color.b, q.color.a * tint.a) : tint;
        QuadCorners corners;
        for (size_t i = 0; i < 4; ++i) corners[i] = local.Apply(q.vertices[i].XY());
        context.DrawGlyph(atlas.GetPage(q.page), corners,
                          DrawContext::TexelRect(float(q.u), float(q.v), float(q.width), float(q.height)), color);
    }
}

bool LaidOutText::Bounds(const Affine2& local, WorldBounds& out) const {
    bool any = false;
    for (const GlyphQuad& q : quads) {
        if (q.page < 0) continue;
        for (const Vec3& v : q.vertices) {
            Vec2 p = local.Apply(v.XY());
            // The first corner seeds both ends, so whatever out held before has no influence; it
            // stays untouched when false is returned.
            if (!any) out = {p, p};
            out.min = {std::min(out.min.x, p.x), std::min(out.min.y, p.y)};
            out.max = {std::max(out.max.x, p.x), std::max(out.max.y, p.y)};
            any = true;
        }
    }
    return any;
}
