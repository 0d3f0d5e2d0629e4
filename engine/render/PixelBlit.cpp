#include "engine/render/PixelBlit.h"

#include <algorithm>
#include <cmath>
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
// An unblended, unmodulated row: every texel becomes `scale` equal pixels.
// The common scales get a fixed inner loop the compiler unrolls.
template <int K>
void CopyRowFixed(uint32_t* out, const uint32_t* texels, int step, int count) {
    for (int i = 0; i < count; ++i, texels += step, out += K) {
        const uint32_t rgba = *texels;
        const uint32_t argb = (rgba >> 8) | (rgba << 24);
        for (int j = 0; j < K; ++j) out[j] = argb;
    }
}

void CopyRow(uint32_t* out, const uint32_t* texels, int step, int count, int scale) {
    switch (scale) {
        case 3: return CopyRowFixed<3>(out, texels, step, count);
        case 4: return CopyRowFixed<4>(out, texels, step, count);
        case 5: return CopyRowFixed<5>(out, texels, step, count);
        case 6: return CopyRowFixed<6>(out, texels, step, count);
        case 8: return CopyRowFixed<8>(out, texels, step, count);
        default:
            for (int i = 0; i < count; ++i, texels += step, out += scale) {
                const uint32_t argb = (*texels >> 8) | (*texels << 24);
                for (int j = 0; j < scale; ++j) out[j] = argb;
            }
    }
}

// A stretch of one pixel row drawn from one texel row: solid pixels, which
// are the same whatever lies below, or one semi-transparent texel's pixels.
struct Run {
    int from, to;
    bool semi;
    Channels colour;  // the modulated texel, for a semi run
};
// Runs gathered before they are repeated on the block's other rows: a fixed
// array, so drawing allocates nothing; a longer row is done in parts.
constexpr int MAX_RUNS = 64;

// The texels of one texel row over the pixel rows [top, bottom) it covers.
// Texel column c covers the pixels [start(c), start(c + 1)), and `column` is
// the one under pixel `left`. The first row is drawn texel by texel; the
// others copy its solid runs and blend their semi-transparent pixels anew
// (they depend on what is below).
template <class Start>
void DrawTexelRow(const PixelTarget& target, int top, int bottom, int left, int right, const uint32_t* texels,
                  int texelCount, bool flipX, int column, Start start, const Channels& m, bool plain, bool blend) {
    uint32_t* first = target.pixels + size_t(top) * size_t(target.pitch);
    Run runs[MAX_RUNS];
    int count = 0;
    auto repeat = [&] {
        for (int row = top + 1; row < bottom; ++row) {
            uint32_t* out = target.pixels + size_t(row) * size_t(target.pitch);
            for (int i = 0; i < count; ++i) {
                const Run& run = runs[i];
                if (!run.semi)
                    std::memcpy(out + run.from, first + run.from, size_t(run.to - run.from) * sizeof(uint32_t));
                else
                    for (int px = run.from; px < run.to; ++px) out[px] = Blend(run.colour, out[px]);
            }
        }
        count = 0;
    };
    for (int px = left; px < right; ++column) {
        const int runEnd = std::min(right, start(column + 1));
        if (runEnd <= px) continue;  // a texel narrower than a pixel, passed over
        const uint32_t rgba = texels[flipX ? texelCount - 1 - column : column];
        const int from = px;
        px = runEnd;
        if (blend && (rgba & 0xFFu) == 0) continue;
        const Channels c = plain ? Split(rgba) : Modulate(rgba, m);
        const bool solid = !blend || c.a == 255;
        if (solid) {
            const uint32_t argb = Argb(c.r, c.g, c.b, blend ? 255 : c.a);
            for (int i = from; i < runEnd; ++i) first[i] = argb;
        } else if (c.a != 0) {
            for (int i = from; i < runEnd; ++i) first[i] = Blend(c, first[i]);
        } else {
            continue;
        }
        if (solid && count > 0 && !runs[count - 1].semi && runs[count - 1].to == from) {
            runs[count - 1].to = runEnd;
            continue;
        }
        if (count == MAX_RUNS) repeat();
        runs[count++] = {from, runEnd, !solid, c};
    }
    repeat();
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
    // Texel columns from the one under `left`; each covers `scale` pixels.
    const int firstColumn = (left - x) / scale;
    const auto start = [x, scale](int column) { return x + column * scale; };

    for (int row = top; row < bottom;) {
        const int texelRow = (row - y) / scale;
        const int v = src.y + (flipY ? src.h - 1 - texelRow : texelRow);
        const uint32_t* texels = pixels.data() + size_t(v) * size_t(stride) + size_t(src.x);
        const int blockEnd = std::min(bottom, y + (texelRow + 1) * scale);
        if (blend || !plain) {
            DrawTexelRow(target, row, blockEnd, left, right, texels, src.w, flipX, firstColumn, start, m, plain, blend);
            row = blockEnd;
            continue;
        }
        // Opaque and unmodulated: whole texels in one fast run, the partial
        // ones at either end a pixel at a time, then the row again below.
        uint32_t* first = target.pixels + size_t(row) * size_t(target.pitch);
        const int wholeFrom = x + (firstColumn + ((left - x) % scale != 0)) * scale;
        const int wholeTo = std::max(wholeFrom, x + ((right - x) / scale) * scale);
        const auto texelAt = [&](int px) {
            const int c = (px - x) / scale;
            const uint32_t rgba = texels[flipX ? src.w - 1 - c : c];
            return (rgba >> 8) | (rgba << 24);
        };
        if (wholeTo > wholeFrom) {
            const int column = (wholeFrom - x) / scale;
            CopyRow(first + wholeFrom, texels + (flipX ? src.w - 1 - column : column), flipX ? -1 : 1,
                    (wholeTo - wholeFrom) / scale, scale);
        }
        for (int i = left; i < std::min(wholeFrom, right); ++i) first[i] = texelAt(i);
        for (int i = std::max(wholeTo, left); i < right; ++i) first[i] = texelAt(i);
        for (int r = row + 1; r < blockEnd; ++r)
            std::memcpy(target.pixels + size_t(r) * size_t(target.pitch) + left, first + left,
                        size_t(right - left) * sizeof(uint32_t));
        row = blockEnd;
    }
}

void PixelBlit::Sample(const PixelTarget& target, const BlitRect& clip, const Texture& texture, const float corners[8],
                       const float texels[8], uint32_t mod, bool blend) {
    // Pixel p = c0 + u * (c1 - c0) + v * (c3 - c0); invert for (u, v).
    const float ox = corners[0], oy = corners[1];
    const float ax = corners[2] - ox, ay = corners[3] - oy, bx = corners[6] - ox, by = corners[7] - oy;
    const float det = ax * by - ay * bx;
    if (det == 0) return;
    float minX = ox, maxX = ox, minY = oy, maxY = oy;
    for (int i = 2; i < 8; i += 2) {
        minX = std::min(minX, corners[i]);
        maxX = std::max(maxX, corners[i]);
        minY = std::min(minY, corners[i + 1]);
        maxY = std::max(maxY, corners[i + 1]);
    }
    const int left = std::max({int(std::floor(minX)), clip.x, 0});
    const int right = std::min({int(std::ceil(maxX)), clip.x + clip.w, target.width});
    const int top = std::max({int(std::floor(minY)), clip.y, 0});
    const int bottom = std::min({int(std::ceil(maxY)), clip.y + clip.h, target.height});
    if (left >= right || top >= bottom) return;
    // Texel t = t0 + u * (t1 - t0) + v * (t3 - t0).
    const float tx = texels[0], ty = texels[1];
    const float tux = texels[2] - tx, tuy = texels[3] - ty, tvx = texels[6] - tx, tvy = texels[7] - ty;
    const Channels m = Split(mod);
    const bool plain = m.r == 255 && m.g == 255 && m.b == 255 && m.a == 255;
    const std::vector<uint32_t>& pixels = texture.Pixels();
    const int width = texture.Width(), height = texture.Height();
    // (u, v) per pixel step in x.
    const float duX = by / det, dvX = -ay / det;
    for (int row = top; row < bottom; ++row) {
        const float py = float(row) + 0.5f - oy;
        const float px0 = float(left) + 0.5f - ox;
        float u = (px0 * by - py * bx) / det, v = (ax * py - ay * px0) / det;
        uint32_t* out = target.pixels + size_t(row) * size_t(target.pitch);
        for (int col = left; col < right; ++col, u += duX, v += dvX) {
            if (u < 0 || u >= 1 || v < 0 || v >= 1) continue;
            const int sx = std::clamp(int(std::floor(tx + u * tux + v * tvx)), 0, width - 1);
            const int sy = std::clamp(int(std::floor(ty + u * tuy + v * tvy)), 0, height - 1);
            const uint32_t rgba = pixels[size_t(sy) * size_t(width) + size_t(sx)];
            if (blend && (rgba & 0xFFu) == 0) continue;
            const Channels c = plain ? Split(rgba) : Modulate(rgba, m);
            if (!blend || c.a == 255)
                out[col] = Argb(c.r, c.g, c.b, blend ? 255 : c.a);
            else if (c.a != 0)
                out[col] = Blend(c, out[col]);
        }
    }
}

void PixelBlit::Stretch(const PixelTarget& target, const BlitRect& clip, const Texture& texture, const BlitRect& src,
                        const BlitRect& dst, bool flipX, bool flipY, uint32_t mod, bool blend) {
    if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0) return;
    const int left = std::max({dst.x, clip.x, 0}), top = std::max({dst.y, clip.y, 0});
    const int right = std::min({dst.x + dst.w, clip.x + clip.w, target.width});
    const int bottom = std::min({dst.y + dst.h, clip.y + clip.h, target.height});
    if (left >= right || top >= bottom) return;
    const Channels m = Split(mod);
    const bool plain = m.r == 255 && m.g == 255 && m.b == 255 && m.a == 255;
    const std::vector<uint32_t>& pixels = texture.Pixels();
    const int stride = texture.Width();
    // Pixel p (from the rectangle's edge) shows texel p * texels / pixels,
    // rounded down; so texel t covers the pixels from t * pixels / texels,
    // rounded up.
    const auto columnStart = [&dst, &src](int column) {
        return dst.x + int((int64_t(column) * dst.w + src.w - 1) / src.w);
    };
    const int firstColumn = int((int64_t(left - dst.x) * src.w) / dst.w);
    for (int row = top; row < bottom;) {
        const int r = int((int64_t(row - dst.y) * src.h) / dst.h);
        const int blockEnd = std::min(bottom, dst.y + int((int64_t(r + 1) * dst.h + src.h - 1) / src.h));
        const uint32_t* texels =
            pixels.data() + size_t(src.y + (flipY ? src.h - 1 - r : r)) * size_t(stride) + size_t(src.x);
        DrawTexelRow(target, row, std::max(blockEnd, row + 1), left, right, texels, src.w, flipX, firstColumn,
                     columnStart, m, plain, blend);
        row = std::max(blockEnd, row + 1);
    }
}
