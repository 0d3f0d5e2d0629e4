#include "engine/render/PixelBlit.h"

#include <algorithm>
#include <cstring>
#include <vector>
#include "engine/render/Texture.h"

namespace {
struct Channels {
    uint32_t r, g, b, a;
};

Channels Split(uint32_t rgba) { return {rgba >> 24, (rgba >> 16) & 0xFFu, (rgba >> 8) & 0xFFu, rgba & 0xFFu}; }
uint32_t Argb(uint32_t r, uint32_t g, uint32_t b, uint32_t a) { return (a << 24) | (r << 16) | (g << 8) | b; }

// A texel after colour and alpha modulation, as SDL's blitter computes it.
Channels Modulate(uint32_t rgba, const Channels& mod) {
    Channels c = Split(rgba);
    if (mod.r != 255) c.r = c.r * mod.r / 255;
    if (mod.g != 255) c.g = c.g * mod.g / 255;
    if (mod.b != 255) c.b = c.b * mod.b / 255;
    if (mod.a != 255) c.a = c.a * mod.a / 255;
    return c;
}

// SDL's straight-alpha blend: colour premultiplied by alpha, then over.
uint32_t Blend(const Channels& s, uint32_t dst) {
    const uint32_t inv = 255 - s.a;
    const uint32_t dr = (dst >> 16) & 0xFFu, dg = (dst >> 8) & 0xFFu, db = dst & 0xFFu, da = dst >> 24;
    return Argb(s.r * s.a / 255 + inv * dr / 255, s.g * s.a / 255 + inv * dg / 255, s.b * s.a / 255 + inv * db / 255,
                s.a + inv * da / 255);
}
}  // namespace

void PixelBlit::Copy(const PixelTarget& target, const BlitRect& clip, const Texture& texture, const BlitRect& src,
                     int x, int y, int scale, bool flipX, bool flipY, uint32_t mod, bool blend) {
    if (scale < 1 || src.w <= 0 || src.h <= 0) return;
    // The destination rectangle, clipped to the clip and the target.
    const int left = std::max({x, clip.x, 0}), top = std::max({y, clip.y, 0});
    const int right = std::min({x + src.w * scale, clip.x + clip.w, target.width});
    const int bottom = std::min({y + src.h * scale, clip.y + clip.h, target.height});
    if (left >= right || top >= bottom) return;
    const Channels m = Split(mod);
    const bool plain = m.r == 255 && m.g == 255 && m.b == 255 && m.a == 255;
    const std::vector<uint32_t>& pixels = texture.Pixels();
    const int stride = texture.Width();

    for (int row = top; row < bottom;) {
        const int texelRow = (row - y) / scale;
        const int v = src.y + (flipY ? src.h - 1 - texelRow : texelRow);
        const uint32_t* texels = pixels.data() + size_t(v) * size_t(stride);
        auto drawRow = [&](uint32_t* out) {
            for (int px = left; px < right;) {
                const int texelColumn = (px - x) / scale;
                const int u = src.x + (flipX ? src.w - 1 - texelColumn : texelColumn);
                const int runEnd = std::min(right, x + (texelColumn + 1) * scale);
                const uint32_t rgba = texels[u];
                const int from = px;
                px = runEnd;
                if (blend && (rgba & 0xFFu) == 0) continue;
                const Channels c = plain ? Split(rgba) : Modulate(rgba, m);
                if (!blend || c.a == 255)
                    std::fill(out + from, out + runEnd, Argb(c.r, c.g, c.b, blend ? 255 : c.a));
                else if (c.a != 0)
                    for (int i = from; i < runEnd; ++i) out[i] = Blend(c, out[i]);
            }
        };
        uint32_t* first = target.pixels + size_t(row) * size_t(target.pitch);
        drawRow(first);
        // The block's other rows: the same pixels again where nothing is
        // blended; blended pixels depend on what is below, so draw them anew.
        const int blockEnd = std::min(bottom, y + (texelRow + 1) * scale);
        for (int r = row + 1; r < blockEnd; ++r) {
            uint32_t* again = target.pixels + size_t(r) * size_t(target.pitch);
            if (blend)
                drawRow(again);
            else
                std::memcpy(again + left, first + left, size_t(right - left) * sizeof(uint32_t));
        }
        row = blockEnd;
    }
}
