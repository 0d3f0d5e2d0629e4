#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>
#include "engine/render/DrawContext.h"
#include "engine/render/Texture.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

REGISTER_COMPONENT(SpriteRenderer);

namespace {
const char* const MAIN_TEX = "_MainTex";
const char* const COLOR = "_Color";
const char* const SCROLL_SPEED = "_ScrollSpeed";

// One stretch of a repeating picture along one axis: local [from, to] shows
// texture fractions [texFrom, texTo] (both within one repeat).
struct Span {
    float from, to, texFrom, texTo;
};

// Splits the local interval [from, from + length] into spans of a picture
// that repeats every `period`, shifted by `offset` repeats.
int SplitRepeats(float from, float length, float period, float offset, Span* out, int maxSpans) {
    if (period <= 0 || length <= 0) return 0;
    float t = offset - std::floor(offset);  // texture fraction at `from`
    float at = from;
    const float end = from + length;
    int count = 0;
    while (at < end - 1e-6f && count < maxSpans) {
        const float stretch = std::min((1.f - t) * period, end - at);
        const float texTo = t + stretch / period;
        out[count++] = {at, at + stretch, t, texTo};
        at += stretch;
        t = texTo >= 1.f - 1e-6f ? 0.f : texTo;
    }
    return count;
}

// Large tiled areas are split into at most this many repeats per axis.
constexpr int MAX_SPANS = 64;

// Float error must not turn a whole texel into a fractional one: those take
// the slower (and, in software, less exact) triangle path.
float SnapTexel(float v) {
    const float r = std::round(v);
    return std::abs(v - r) < 1e-3f ? r : v;
}

// Scrolling moves by whole art pixels, like everything else of the picture.
float WholeTexelOffset(float repeats, int texels) {
    return texels > 0 ? std::floor(repeats * float(texels)) / float(texels) : 0.f;
}
}  // namespace

const Sprite* SpriteRenderer::DrawnSprite() const {
    const Sprite* replaced = material.GetTexture(MAIN_TEX);
    return replaced ? replaced : sprite;
}

void SpriteRenderer::Draw(DrawContext& context) {
    const Sprite* shown = DrawnSprite();
    if (!shown || !shown->texture || shown->width <= 0 || shown->height <= 0) return;
    Color tint = color;
    if (material.HasColor(COLOR)) tint = tint * material.GetColor(COLOR);
    if (tint.a <= 0) return;

    Affine2 local = Affine2::Of(transform());
    // Flipping mirrors the picture about the pivot.
    if (flipX) local.axisX = -local.axisX;
    if (flipY) local.axisY = -local.axisY;

    const float unit = 1.f / shown->pixelsPerUnit;
    const Vec2 tile{shown->width * unit, shown->height * unit};
    const Vec2 area = drawMode == SpriteDrawMode::Tiled ? size : tile;
    const Vec2 pivot = shown->pivot;
    const Vec2 min{-pivot.x * area.x, -pivot.y * area.y};

    Vec2 scroll{0, 0};
    if (material.HasColor(SCROLL_SPEED)) {
        const Color speed = material.GetColor(SCROLL_SPEED);
        const float t = Time::TimeSinceLevelLoad();
        scroll = {WholeTexelOffset(speed.r * t, shown->width), WholeTexelOffset(speed.g * t, shown->height)};
    }
    const float tx = float(shown->textureX), ty = float(shown->textureY);
    const float w = float(shown->width), h = float(shown->height);
    if (drawMode == SpriteDrawMode::Simple && scroll == Vec2(0, 0)) {
        context.DrawQuad(*shown->texture, DrawContext::Corners(local, min, min + area),
                         DrawContext::TexelRect(tx, ty, w, h), tint);
        return;
    }
    Span xs[MAX_SPANS], ys[MAX_SPANS];
    const int nx = SplitRepeats(min.x, area.x, tile.x, scroll.x, xs, MAX_SPANS);
    // Texture rows run top-down while local y runs up: measure v from the bottom.
    const int ny = SplitRepeats(min.y, area.y, tile.y, scroll.y, ys, MAX_SPANS);
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            const Span& sx = xs[i];
            const Span& sy = ys[j];
            const float u0 = SnapTexel(tx + sx.texFrom * w), u1 = SnapTexel(tx + sx.texTo * w);
            const float v0 = SnapTexel(ty + (1.f - sy.texTo) * h), v1 = SnapTexel(ty + (1.f - sy.texFrom) * h);
            QuadCorners texels{Vec2(u0, v1), Vec2(u1, v1), Vec2(u1, v0), Vec2(u0, v0)};
            context.DrawQuad(*shown->texture, DrawContext::Corners(local, {sx.from, sy.from}, {sx.to, sy.to}), texels,
                             tint);
        }
}

bool SpriteRenderer::IsOpaqueRectangle() const {
    const Sprite* shown = DrawnSprite();
    if (!shown || !shown->texture || drawMode != SpriteDrawMode::Simple || !Affine2::Of(transform()).AxisAligned())
        return false;
    Color tint = color;
    if (material.HasColor(COLOR)) tint = tint * material.GetColor(COLOR);
    if (material.HasColor(SCROLL_SPEED)) return false;
    return tint.a >= 1 && shown->texture->Opaque();
}

bool SpriteRenderer::GetWorldBounds(WorldBounds& out) const {
    const Sprite* shown = DrawnSprite();
    if (!shown) return false;
    const float unit = 1.f / shown->pixelsPerUnit;
    const Vec2 area = drawMode == SpriteDrawMode::Tiled ? size : Vec2(shown->width * unit, shown->height * unit);
    const Vec2 min{-shown->pivot.x * area.x, -shown->pivot.y * area.y};
    const QuadCorners c = DrawContext::Corners(Affine2::Of(transform()), min, min + area);
    out.min = out.max = c[0];
    for (const Vec2& p : c) {
        out.min = {std::min(out.min.x, p.x), std::min(out.min.y, p.y)};
        out.max = {std::max(out.max.x, p.x), std::max(out.max.y, p.y)};
    }
    return true;
}

void SpriteRenderer::Reflect(Reflector& r) {
    Renderer::Reflect(r);
    r.Field("sprite", sprite);
    r.Field("color", color);
    r.Field("flipX", flipX);
    r.Field("flipY", flipY);
    r.Field("drawMode", drawMode);
    r.Field("size", size, NON_NEGATIVE);
}
